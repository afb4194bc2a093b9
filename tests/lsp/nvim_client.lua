-- Neovim's built-in language client on a song with a mistake: the
-- diagnostic where the server puts it (as Neovim shows it, in bytes of the
-- line), a hover text, and the mistake mended by an edit through Neovim's
-- own incremental sync. Run by nvim_test.sh; leaves with status 0 when all
-- holds, 1 with the reason on standard error otherwise.
local function check()
  local server = assert(os.getenv('QUAVERT_LSP'), 'QUAVERT_LSP names the server')
  local expected_col = tonumber(assert(os.getenv('MISTAKE_COL')))
  local buf = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({
    name = 'quavert',
    cmd = { server },
    root_dir = vim.fn.expand('%:p:h'),
    before_init = function(params) params.locale = 'en' end,
  })
  assert(id, 'the client did not start')
  vim.lsp.buf_attach_client(buf, id)

  assert(vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 20), 'no diagnostic came')
  local d = vim.diagnostic.get(buf)[1]
  assert(d.lnum == 2, 'the diagnostic is on line ' .. d.lnum .. ', not 2')
  assert(d.col == expected_col, 'the diagnostic is at byte ' .. d.col .. ', not ' .. expected_col)
  assert(d.severity == vim.diagnostic.severity.ERROR, 'not an error')
  assert(d.source == 'quavert', 'the source is ' .. tostring(d.source))

  local client = vim.lsp.get_client_by_id(id)
  local answer = client.request_sync('textDocument/hover', {
    textDocument = { uri = vim.uri_from_bufnr(buf) },
    position = { line = 4, character = 6 },
  }, 5000, buf)
  assert(answer and answer.result, 'no hover')
  local text = answer.result.contents.value
  assert(text:find('Sets the default length', 1, true), 'the hover text is ' .. text)

  -- "U50" becomes "U0": the change goes as Neovim sends it.
  vim.api.nvim_buf_set_text(buf, 2, expected_col + 1, 2, expected_col + 3, { '0' })
  assert(vim.wait(10000, function() return #vim.diagnostic.get(buf) == 0 end, 20),
    'the mended song still has ' .. #vim.diagnostic.get(buf) .. ' diagnostics')
  client.stop()
end

local ok, err = pcall(check)
if ok then
  io.stdout:write('neovim: diagnostic, hover and mend as expected\n')
  vim.cmd('qall!')
else
  io.stderr:write('neovim: ' .. tostring(err) .. '\n')
  vim.cmd('cquit 1')
end
