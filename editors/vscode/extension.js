// Starts quavert-lsp for quavert songs and offers its commands on the
// cursor's song: play from the cursor, stop, export.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const settings = vscode.workspace.getConfiguration('quavert');
  const command = settings.get('serverPath') || 'quavert-lsp';
  const serverOptions = { run: { command }, debug: { command } };
  const clientOptions = {
    documentSelector: [{ scheme: 'file', language: 'quavert' }, { scheme: 'untitled', language: 'quavert' }],
    initializationOptions: { voiceFolders: settings.get('voiceFolders') || [] },
  };
  client = new LanguageClient('quavert', 'quavert', serverOptions, clientOptions);

  // The server's commands with the active song and its cursor.
  const onSong = (run) => async () => {
    const editor = vscode.window.activeTextEditor;
    if (!editor || editor.document.languageId !== 'quavert') return;
    try {
      await run(editor.document.uri.toString(), editor.selection.active);
    } catch (error) {
      vscode.window.showErrorMessage(`quavert: ${error.message || error}`);
    }
  };
  const execute = (name, args) => client.sendRequest('workspace/executeCommand', { command: name, arguments: args });
  context.subscriptions.push(
    vscode.commands.registerCommand('quavert.playHere', onSong((uri, cursor) =>
      execute('quavert.play', [uri, { line: cursor.line, character: cursor.character }]))),
    vscode.commands.registerCommand('quavert.stopPlaying', () => execute('quavert.stop', [])),
    vscode.commands.registerCommand('quavert.exportProject', onSong(async (uri) => {
      const done = await execute('quavert.export', [uri, 'ptcop']);
      vscode.window.showInformationMessage(`quavert: written ${done.path}`);
    })),
    vscode.commands.registerCommand('quavert.exportWave', onSong(async (uri) => {
      const done = await execute('quavert.export', [uri, 'wav']);
      vscode.window.showInformationMessage(`quavert: written ${done.path}`);
    })),
  );
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
