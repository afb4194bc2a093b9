// The strongest frequency of stereo interleaved samples: the peak of the
// mono mix's spectrum (a Hann window, zero-padded to a power of two),
// refined between bins by a parabola through the peak and its neighbours.
export function peakFrequency(stereo, rate) {
  const frames = stereo.length / 2;
  let size = 1;
  while (size < frames * 2) size *= 2;
  const re = new Float64Array(size);
  const im = new Float64Array(size);
  for (let i = 0; i < frames; ++i)
    re[i] = ((stereo[2 * i] + stereo[2 * i + 1]) / 2) * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (frames - 1)));
  fft(re, im);
  const magnitude = (k) => Math.hypot(re[k], im[k]);
  let best = 1;
  for (let k = 2; k < size / 2; ++k) if (magnitude(k) > magnitude(best)) best = k;
  const [a, b, c] = [magnitude(best - 1), magnitude(best), magnitude(best + 1)];
  const shift = a - 2 * b + c === 0 ? 0 : (0.5 * (a - c)) / (a - 2 * b + c);
  return ((best + shift) * rate) / size;
}

// In-place radix-2 FFT.
function fft(re, im) {
  const n = re.length;
  for (let i = 1, j = 0; i < n; ++i) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let length = 2; length <= n; length *= 2) {
    const angle = (-2 * Math.PI) / length;
    for (let start = 0; start < n; start += length) {
      for (let k = 0; k < length / 2; ++k) {
        const wr = Math.cos(angle * k);
        const wi = Math.sin(angle * k);
        const a = start + k;
        const b = a + length / 2;
        const xr = re[b] * wr - im[b] * wi;
        const xi = re[b] * wi + im[b] * wr;
        re[b] = re[a] - xr;
        im[b] = im[a] - xi;
        re[a] += xr;
        im[a] += xi;
      }
    }
  }
}
