/*
 * Runs a language server for quavert songs over JSON-RPC framed by Content-Length headers. Receive
 * gathers the client's bytes, cuts out each whole message and hands its body to a short-lived
 * Session, which parses it, dispatches it by method and appends framed replies to the server's
 * out_ string; Receive and Poll return that string. Open documents live in the server's documents_
 * map by URI: each open or change recompiles the text and publishes its diagnostics, and the lexed
 * form is made lazily for hover, completion, symbols, folding, semantic tokens and code lenses.
 * Initialize must come before every other request, requests after shutdown fail, and exit stops
 * the reading of messages. Play and export commands compile-check the song and then call the host.
 */
#include "server.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "lexer.h"
#include "reference.h"
#include "text.h"

namespace lsp {

using nlohmann::json;

// The state of one open document: text and version change on each didChange, result is replaced by
// every Compile, and lexed is cleared there and refilled by LexedOf only when a feature needs it.
struct Document {
  Text text;
  int64_t version = 0;
  std::string path;    // on disk, "" when the URI is not a file
  std::string folder;  // the song's folder, "" when unknown
  std::unique_ptr<quavert_result, ResultFree> result;  // of the text as it stands
  std::optional<Lexed> lexed;                          // made when first asked for
};

namespace {

// The protocol's error codes.
enum : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  // Answers any request but initialize that comes before initialize.
  kServerNotInitialized = -32002,
  // Used when a command is understood but cannot be carried out, such as a song with errors or a
  // failed save.
  kRequestFailed = -32803,
};

// Thrown by the handlers and caught in Handle, which turns it into an error response for a request
// and drops it for a notification.
struct RpcError {
  int code;
  std::string message;
};

// The order is the legend sent by Initialize: semantic tokens carry indices into it, so it must
// match TokenTypeIndex; the lexer's value tokens are shown as "string".
constexpr const char* kTokenTypes[] = {"note", "length", "command", "directive", "string", "comment", "number"};

int TokenTypeIndex(TokenKind kind) {
  switch (kind) {
    case TokenKind::kNote: return 0;
    case TokenKind::kLength: return 1;
    case TokenKind::kCommand: return 2;
    case TokenKind::kDirective: return 3;
    case TokenKind::kValue: return 4;
    case TokenKind::kComment: return 5;
    case TokenKind::kNumber: return 6;
  }
  // Reached only by a value outside the listed enumerators; it is given the number type.
  return 6;
}

// Returns a reference into the client's value, so nothing is copied; a non-object or an absent key
// becomes an invalid-params error.
const json& Member(const json& object, const char* key) {
  if (!object.is_object()) throw RpcError{kInvalidParams, std::string("an object with \"") + key + "\" expected"};
  const auto found = object.find(key);
  if (found == object.end()) throw RpcError{kInvalidParams, std::string("\"") + key + "\" missing"};
  return *found;
}

std::string StringOf(const json& value, const char* what) {
  if (!value.is_string()) throw RpcError{kInvalidParams, std::string(what) + " must be a string"};
  return value.get<std::string>();
}

int64_t IntegerOf(const json& value, const char* what) {
  // Unsigned is tested first because nlohmann counts unsigned numbers as integers too, and a value
  // above INT64_MAX read as int64_t would wrap; here 18446744073709551615 becomes INT64_MAX
  // instead. Floating-point numbers such as 1.0 are refused.
  if (value.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX));
  if (value.is_number_integer()) return value.get<int64_t>();
  throw RpcError{kInvalidParams, std::string(what) + " must be an integer"};
}

Position PositionOfJson(const json& value) {
  return {IntegerOf(Member(value, "line"), "line"), IntegerOf(Member(value, "character"), "character")};
}

json JsonOf(Position p) { return {{"line", p.line}, {"character", p.character}}; }

json RangeOf(const Text& text, size_t from, size_t to) {
  return {{"start", JsonOf(text.PositionOf(from))}, {"end", JsonOf(text.PositionOf(to))}};
}

std::string Frame(const json& message) {
  // Invalid UTF-8 in a string, from the document text or a file name, is replaced rather than made
  // to throw; the length header counts the body's bytes.
  const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Only name is lowercased, so end must be given in lowercase: "Bass.PTVOICE" matches ".ptvoice".
bool EndsWithNoCase(const std::string& name, std::string_view end) {
  if (name.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - end.size() + i])) != end[i]) return false;
  return true;
}

bool IsVoiceFile(const std::string& name) {
  return EndsWithNoCase(name, ".ptvoice") || EndsWithNoCase(name, ".ptnoise") || EndsWithNoCase(name, ".wav") ||
         EndsWithNoCase(name, ".ogg");
}

// The names of the units from the #unitname lines: a plain line names the
// next unit, "#unitname@n" unit n and the ones after it.
std::map<int, std::string> UnitNames(const Lexed& lexed) {
  std::map<int, std::string> names;
  int next = 0;
  for (const Directive& d : lexed.directives) {
    if (d.name != "unitname") continue;
    // Example: "#unitname a", "#unitname@5 b", "#unitname c" give 0 a, 5 b and 6 c; a later line
    // for the same unit replaces the earlier name.
    const int unit = d.entry.value_or(next);
    // An entry outside 0 to 49 is skipped and leaves next as it was.
    if (unit < 0 || unit >= 50) continue;
    names[unit] = d.value;
    next = unit + 1;
  }
  return names;
}

}  // namespace

std::string PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return {};
  uri.remove_prefix(kScheme.size());
  const size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return {};
  uri.remove_prefix(slash);  // the host, empty or "localhost", names this machine
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    // Returns -1 for a character that is no hex digit, so a broken escape such as "%2g" is kept as
    // it stands.
    const auto hex = [](char c) {
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
      path += static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // The path and the folder taken from it are passed on as C strings, where a NUL would cut them
  // short.
  if (path.find('\0') != std::string::npos) return {};
  return path;
}

// The host methods return an empty string on success and a message on failure, which
// ExecuteCommand and Play turn into an error.
std::string FileHost::Play(std::string, int32_t) { return "this build of quavert-lsp has no player"; }

std::string FileHost::SaveProject(quavert_result& result, const std::string& path) {
  const int status = quavert_result_save(&result, path.c_str(), nullptr);
  if (status == 0) return {};
  // Status 1 is read as an error in the song, and any other non-zero status as a failed write.
  return status == 1 ? "the song has an error" : path + " cannot be written";
}

std::string FileHost::SaveWave(std::string_view, const std::string&) {
  return "this build of quavert-lsp has no player to render with";
}

// One message's handling, with the server's state.
class Session {
 public:
  // Made for each message or poll, it holds nothing but the server, where all the state lives.
  explicit Session(Server& server) : s_(server) {}

  void Handle(std::string_view body) {
    // Parsing without exceptions yields a discarded value for text that is not JSON.
    json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
      Error(nullptr, kParseError, "the message is no JSON");
      return;
    }
    if (!message.is_object()) {
      Error(nullptr, kInvalidRequest, "a message is a JSON object");
      return;
    }
    // Values of the client are read in place, never copied: a copy of a
    // deeply nested value would recurse as deep.
    json id = nullptr;
    const auto idAt = message.find("id");
    // A message without an id is a notification and gets no answer, not even an error.
    const bool request = idAt != message.end();
    if (request) {
      // A null or fractional id is refused, and the error then carries a null id.
      if (!idAt->is_string() && !idAt->is_number_integer()) {
        Error(nullptr, kInvalidRequest, "an id is a number or a string");
        return;
      }
      id = *idAt;
    }
    const auto method = message.find("method");
    // No method means a response from the client or a malformed message.
    if (method == message.end() || !method->is_string()) {
      // A response to a request of ours (the server sends none that need
      // one), or nonsense: nothing to answer.
      if (request && !message.contains("result") && !message.contains("error"))
        Error(id, kInvalidRequest, "a request names its method");
      return;
    }
    const std::string name = method->get<std::string>();
    // Absent params read as an empty object, so a handler reports the member that is missing
    // rather than a missing object.
    static const json kNoParams = json::object();
    const auto paramsAt = message.find("params");
    const json& params = paramsAt != message.end() ? *paramsAt : kNoParams;
    // RpcError keeps its own code, json type and range errors from reading the params become
    // invalid params, and any other exception becomes an internal error; for a notification each
    // is swallowed.
    try {
      if (request) {
        Respond(id, Request(name, params));
      } else {
        Notification(name, params);
      }
    } catch (const RpcError& e) {
      if (request) Error(id, e.code, e.message);
    } catch (const json::exception& e) {
      if (request) Error(id, kInvalidParams, e.what());
    } catch (const std::exception& e) {
      if (request) Error(id, kInternalError, e.what());
    }
  }

  void Error(const json& id, int code, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
  }

  // Each report the host has gathered since the last call goes to the client as an error message
  // (type 1); Receive and Poll call this after handling their input.
  void Reports() {
    for (const std::string& report : s_.host_.TakeReports())
      Send({{"jsonrpc", "2.0"}, {"method", "window/showMessage"}, {"params", {{"type", 1}, {"message", report}}}});
  }

 private:
  // Nothing is written here: out_ is returned by Receive or Poll.
  void Send(const json& message) { s_.out_ += Frame(message); }

  void Respond(const json& id, const json& result) { Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}); }

  json Request(const std::string& method, const json& params) {
    // Initialize is checked before the state, so a second initialize is answered by Initialize
    // itself, even after shutdown.
    if (method == "initialize") return Initialize(params);
    if (!s_.initialized_) throw RpcError{kServerNotInitialized, "initialize comes first"};
    if (s_.shutdown_) throw RpcError{kInvalidRequest, "the server is shut down"};
    // Shutdown stops the host and answers null; later requests then fail, but exit is still heard.
    if (method == "shutdown") {
      s_.shutdown_ = true;
      s_.host_.Stop();
      return nullptr;
    }
    // Built once on first use; each entry is a member handler taking the params and returning the
    // result.
    static const std::map<std::string, json (Session::*)(const json&)> kRequests = {
        {"textDocument/hover", &Session::Hover},
        {"textDocument/completion", &Session::Completion},
        {"textDocument/documentSymbol", &Session::Symbols},
        {"textDocument/foldingRange", &Session::Folding},
        {"textDocument/semanticTokens/full", &Session::SemanticTokens},
        {"textDocument/codeLens", &Session::CodeLens},
        {"textDocument/codeAction", &Session::CodeAction},
        {"workspace/executeCommand", &Session::ExecuteCommand},
    };
    const auto found = kRequests.find(method);
    if (found == kRequests.end()) throw RpcError{kMethodNotFound, "no method " + method};
    return (this->*found->second)(params);
  }

  void Notification(const std::string& method, const json& params) {
    // Exit is taken in any state; setting exited_ ends the reading loop in Receive.
    if (method == "exit") {
      s_.exited_ = true;
      s_.host_.Stop();
      return;
    }
    // Other notifications before initialize or after shutdown are dropped.
    if (!s_.initialized_ || s_.shutdown_) return;
    if (method == "textDocument/didOpen") {
      Open(params);
    } else if (method == "textDocument/didChange") {
      Change(params);
    } else if (method == "textDocument/didClose") {
      const std::string uri = StringOf(Member(Member(params, "textDocument"), "uri"), "uri");
      // Only a document that was open gets an empty diagnostics list, which clears the editor's
      // markers for it.
      if (s_.documents_.erase(uri))
        Send({{"jsonrpc", "2.0"},
              {"method", "textDocument/publishDiagnostics"},
              {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
    }
    // Anything else ("initialized", "$/cancelRequest", settings, saves)
    // needs nothing from this server.
  }

  // A locale beginning with "ja" selects Japanese and any other string English; without a locale
  // language_ keeps its value. Voice folders are appended in order, with non-string entries
  // skipped.
  json Initialize(const json& params) {
    if (s_.initialized_) throw RpcError{kInvalidRequest, "initialize came already"};
    if (params.is_object()) {
      const auto locale = params.find("locale");
      if (locale != params.end() && locale->is_string())
        s_.language_ = locale->get<std::string>().rfind("ja", 0) == 0 ? QUAVERT_JAPANESE : QUAVERT_ENGLISH;
      const auto options = params.find("initializationOptions");
      if (options != params.end() && options->is_object()) {
        const auto folders = options->find("voiceFolders");
        if (folders != options->end() && folders->is_array())
          for (const json& folder : *folders)
            if (folder.is_string()) s_.options_.voiceFolders.push_back(folder.get<std::string>());
      }
    }
    // Set before the reply is built, so the reply's capabilities are what the client works with
    // from here.
    s_.initialized_ = true;
    json legend = {{"tokenTypes", kTokenTypes}, {"tokenModifiers", json::array()}};
    return {
        {"capabilities",
         {{"positionEncoding", "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
          {"hoverProvider", true},
          {"completionProvider", {{"triggerCharacters", {"#", " ", "U"}}}},
          {"documentSymbolProvider", true},
          {"foldingRangeProvider", true},
          {"semanticTokensProvider", {{"legend", legend}, {"full", true}}},
          {"codeLensProvider", {{"resolveProvider", false}}},
          {"codeActionProvider", true},
          {"executeCommandProvider", {{"commands", {"quavert.play", "quavert.stop", "quavert.export"}}}}}},
        {"serverInfo", {{"name", "quavert-lsp"}, {"version", QUAVERT_VERSION}}}};
  }

  Document& Find(const json& params) {
    return FindUri(StringOf(Member(Member(params, "textDocument"), "uri"), "uri"));
  }

  Document& FindUri(const std::string& uri) {
    const auto found = s_.documents_.find(uri);
    if (found == s_.documents_.end()) throw RpcError{kInvalidParams, "no open document " + uri};
    return *found->second;
  }

  // The cache stays until the next Compile clears it, so several features on one version share one
  // lex.
  const Lexed& LexedOf(Document& document) {
    if (!document.lexed) document.lexed = Lex(document.text.Bytes());
    return *document.lexed;
  }

  // Opening a URI that is already open replaces its document.
  void Open(const json& params) {
    const json& item = Member(params, "textDocument");
    const std::string uri = StringOf(Member(item, "uri"), "uri");
    auto document = std::make_unique<Document>();
    document->text.Assign(StringOf(Member(item, "text"), "text"));
    if (const auto version = item.find("version"); version != item.end() && version->is_number_integer())
      document->version = version->get<int64_t>();
    document->path = PathOfUri(uri);
    // "/a/b.qv" gives "/a" and "/b.qv" gives "/"; a non-file URI has path "", finds no slash and
    // keeps the folder "".
    if (const size_t slash = document->path.rfind('/'); slash != std::string::npos)
      document->folder = slash == 0 ? "/" : document->path.substr(0, slash);
    // The map owns the document through a unique_ptr, so the reference stays valid while other
    // entries are added.
    Document& opened = *(s_.documents_[uri] = std::move(document));
    Compile(uri, opened);
  }

  void Change(const json& params) {
    const json& item = Member(params, "textDocument");
    const std::string uri = StringOf(Member(item, "uri"), "uri");
    Document& document = FindUri(uri);
    const json& changes = Member(params, "contentChanges");
    if (!changes.is_array()) throw RpcError{kInvalidParams, "contentChanges is a list"};
    // Changes are applied in order, each range counted in the text as the previous change left it.
    for (const json& change : changes) {
      const std::string text = StringOf(Member(change, "text"), "text");
      // A change with a range replaces that span; one without replaces the whole text.
      if (change.contains("range")) {
        const json& range = change["range"];
        document.text.Replace(PositionOfJson(Member(range, "start")), PositionOfJson(Member(range, "end")), text);
      } else {
        document.text.Assign(text);
      }
    }
    if (const auto version = item.find("version"); version != item.end() && version->is_number_integer())
      document.version = version->get<int64_t>();
    // Compiled once, after all of a notification's changes.
    Compile(uri, document);
  }

  // Compiles the text as it stands and publishes what the compile found.
  void Compile(const std::string& uri, Document& document) {
    // Cleared first so the next LexedOf lexes the new text.
    document.lexed.reset();
    quavert_options options{};
    options.language = s_.language_;
    options.encoding = QUAVERT_UTF8;
    options.suppress = emoSuppressBanner | emoSuppressDirectiveEcho | emoSuppressOutputNotice | emoSuppressElapsedTime;
    // Null when the folder is unknown.
    options.folder = document.folder.empty() ? nullptr : document.folder.c_str();
    const std::string& bytes = document.text.Bytes();
    // A null result leaves the diagnostics list empty, and an empty list is still published.
    document.result.reset(quavert_compile(bytes.data(), bytes.size(), &options));
    json diagnostics = json::array();
    if (const quavert_result* result = document.result.get()) {
      const size_t count = quavert_result_diagnostic_count(result);
      for (size_t i = 0; i < count; ++i) {
        const quavert_diagnostic* d = quavert_result_diagnostic(result, i);
        // The compiler's span is clamped to the text: with 10 bytes, offset 12 and length 5 give
        // 10 to 10, and offset 8 and length 5 give 8 to 10.
        const size_t from = std::min(d->offset, bytes.size());
        const size_t to = from + std::min(d->length, bytes.size() - from);
        // Errors are sent as severity 1; every other diagnostic is sent as a hint (4).
        diagnostics.push_back({{"range", RangeOf(document.text, from, to)},
                               {"severity", d->severity == QUAVERT_ERROR ? 1 : 4},
                               {"source", "quavert"},
                               {"message", d->message ? d->message : ""}});
      }
    }
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", uri}, {"version", document.version}, {"diagnostics", diagnostics}}}});
  }

  json Hover(const json& params) {
    Document& document = Find(params);
    const size_t offset = document.text.Offset(PositionOfJson(Member(params, "position")));
    const Lexed& lexed = LexedOf(document);
    const Token* token = TokenAt(lexed, offset);
    if (!token) return nullptr;
    // The check on data() keeps a value at the very start from stepping before the first token.
    if (token->kind == TokenKind::kValue && token != lexed.tokens.data()) --token;  // a directive's value
    // A command's or a note's numbers and lengths explain themselves by it:
    // "8" of "l8", "10" of "T2,1,10".
    // A length always follows its note or command; a number belongs to the
    // one right before it, or to the number before it across a sign or a
    // comma, and otherwise stands alone (a stray number).
    const auto joined = [&](const Token* t) {
      // The first token has nothing before it to join.
      if (t == lexed.tokens.data()) return false;
      const Token& before = *(t - 1);
      if (t->kind == TokenKind::kLength) return true;
      if (t->kind != TokenKind::kNumber || before.kind == TokenKind::kComment || before.kind == TokenKind::kValue)
        return false;
      const size_t end = before.offset + before.length;
      // In "T2,1,10" the "10" sits one byte after "1" with a comma between, so it joins "1", which
      // joins "2", which joins the command "T".
      return end == t->offset ||
             (end + 1 == t->offset && std::string_view(",+-^").find(document.text.Bytes()[end]) != std::string_view::npos);
    };
    const Token* base = token;
    while (joined(base)) --base;
    // A joined token is explained by its head's entry, with a range from the head to the hovered
    // token; a chain without a command or note at its head falls through, and a lone number then
    // gets nothing.
    if (base != token && (base->kind == TokenKind::kCommand || base->kind == TokenKind::kNote)) {
      if (const ReferenceEntry* entry = FindReference(base->name))
        return {{"contents", {{"kind", "markdown"}, {"value", entry->markdown}}},
                {"range", RangeOf(document.text, base->offset, token->offset + token->length)}};
    }
    if (token->kind != TokenKind::kNote && token->kind != TokenKind::kCommand && token->kind != TokenKind::kDirective)
      return nullptr;
    const ReferenceEntry* entry = FindReference(token->name);
    if (!entry) return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", entry->markdown}}},
            {"range", RangeOf(document.text, token->offset, token->offset + token->length)}};
  }

  json Completion(const json& params) {
    Document& document = Find(params);
    const Text& text = document.text;
    const Position position = PositionOfJson(Member(params, "position"));
    const size_t offset = text.Offset(position);
    const size_t lineStart = text.LineStart(text.LineOf(offset));
    // The completion works only on the line's text before the cursor.
    const std::string prefix = text.Bytes().substr(lineStart, offset - lineStart);
    json items = json::array();
    const auto edit = [&](size_t from, const std::string& label) {
      return json{{"range", RangeOf(text, from, offset)}, {"newText", label}};
    };
    const size_t comment = prefix.find("//");
    const size_t hash = prefix.find('#');
    // A "#" counts only when no "//" comes before it on the line.
    if (hash != std::string::npos && (comment == std::string::npos || comment > hash)) {
      const std::string after = prefix.substr(hash + 1);
      const size_t blank = after.find_first_of(" \t");
      // No blank after the "#" yet: the directive name is still being typed, so every directive is
      // offered.
      if (blank == std::string::npos) {
        for (const ReferenceEntry& entry : Reference()) {
          if (std::string_view(entry.kind) != "directive") continue;
          // The entry name's first character is dropped, since the edit range starts just after
          // the "#"; kind 14 is the protocol's keyword kind.
          const std::string name = entry.name + 1;
          items.push_back({{"label", name},
                           {"kind", 14},
                           {"detail", entry.syntax},
                           {"documentation", {{"kind", "markdown"}, {"value", entry.markdown}}},
                           {"textEdit", edit(lineStart + hash + 1, name)}});
        }
      } else {
        std::string name = after.substr(0, blank);
        // Lowercased so "#Voice" and "#VOICE@2" are taken as well.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "voice" || name.rfind("voice@", 0) == 0) {
          const size_t start = after.find_first_not_of(" \t", blank);
          // The edit starts at the first word after the blanks, so in "#voice  ba" it replaces
          // "ba"; with only blanks typed it is an insertion at the cursor.
          const size_t from = start == std::string::npos ? offset : lineStart + hash + 1 + start;
          for (const auto& [file, folder] : VoiceFiles(document))
            items.push_back({{"label", file}, {"kind", 17}, {"detail", folder}, {"textEdit", edit(from, file)}});
        }
      }
    } else if (comment == std::string::npos) {
      // Steps back over the digits before the cursor: in "c U1" u ends just after the "U", and the
      // edit replaces "U1".
      size_t u = prefix.size();
      while (u > 0 && std::isdigit(static_cast<unsigned char>(prefix[u - 1]))) --u;
      if (u > 0 && prefix[u - 1] == 'U') {
        const Lexed& lexed = LexedOf(document);
        // Units named by #unitname come first; emplace then adds each unit used without a name,
        // and does not change a name already there.
        std::map<int, std::string> units = UnitNames(lexed);
        for (const UnitMark& mark : lexed.units)
          if (mark.unit >= 0 && mark.unit < 50) units.emplace(mark.unit, "");
        for (const auto& [unit, name] : units) {
          const std::string label = "U" + std::to_string(unit);
          json item = {{"label", label}, {"kind", 9}, {"textEdit", edit(lineStart + u - 1, label)}};
          if (!name.empty()) item["detail"] = name;
          items.push_back(item);
        }
      }
    }
    return {{"isIncomplete", false}, {"items", items}};
  }

  // Voice files by name, each with the first folder that has it.
  std::map<std::string, std::string> VoiceFiles(const Document& document) {
    std::vector<std::string> folders;
    if (!document.folder.empty()) folders.push_back(document.folder);
    folders.insert(folders.end(), s_.options_.voiceFolders.begin(), s_.options_.voiceFolders.end());
    std::map<std::string, std::string> files;
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
      // A folder that is missing or unreadable sets the error and is passed over without throwing.
      std::error_code error;
      size_t seen = 0;
      for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // At most 10000 entries are looked at per folder, which bounds the time of one completion.
        if (++seen > 10000) break;
        const std::string name = it->path().filename().string();
        if (IsVoiceFile(name)) files.emplace(name, folder);
      }
    }
    return files;
  }

  json Symbols(const json& params) {
    Document& document = Find(params);
    const Text& text = document.text;
    const Lexed& lexed = LexedOf(document);
    json symbols = json::array();
    for (const Directive& d : lexed.directives) {
      if (d.name != "title") continue;
      const size_t end = text.LineEnd(text.LineOf(d.offset));
      // A title symbol spans from its directive to the end of that line; kind 15 is the protocol's
      // string kind.
      symbols.push_back({{"name", d.value.empty() ? std::string("(untitled)") : d.value},
                         {"detail", "#title"},
                         {"kind", 15},
                         {"range", RangeOf(text, d.offset, end)},
                         {"selectionRange", RangeOf(text, d.offset, end)}});
    }
    const std::map<int, std::string> names = UnitNames(lexed);
    for (size_t i = 0; i < lexed.units.size(); ++i) {
      const UnitMark& mark = lexed.units[i];
      // A unit's symbol runs to the next unit mark or to the end of the text; kind 2 is the
      // protocol's module kind.
      const size_t end = i + 1 < lexed.units.size() ? lexed.units[i + 1].offset : text.Bytes().size();
      std::string name = mark.unit >= 0 ? "U" + std::to_string(mark.unit) : "U";
      const auto named = names.find(mark.unit);
      json symbol = {{"name", name},
                     {"kind", 2},
                     {"range", RangeOf(text, mark.offset, end)},
                     {"selectionRange", RangeOf(text, mark.offset, mark.offset + 1)}};
      if (named != names.end()) symbol["detail"] = named->second;
      symbols.push_back(symbol);
    }
    return symbols;
  }

  json Folding(const json& params) {
    Document& document = Find(params);
    const Text& text = document.text;
    const Lexed& lexed = LexedOf(document);
    json ranges = json::array();
    for (const Repeat& r : lexed.repeats) {
      const size_t from = text.LineOf(r.open), to = text.LineOf(r.close);
      // A repeat opened and closed on the same line gives no fold.
      if (to > from) ranges.push_back({{"startLine", from}, {"endLine", to}});
    }
    // Block comments over several lines, and runs of line comments.
    size_t runStart = 0, runEnd = 0;
    bool run = false;
    // A run is folded only when it covers more than one line.
    const auto closeRun = [&] {
      if (run && runEnd > runStart) ranges.push_back({{"startLine", runStart}, {"endLine", runEnd}, {"kind", "comment"}});
      run = false;
    };
    for (const Token& t : lexed.tokens) {
      if (t.kind != TokenKind::kComment) continue;
      const size_t from = text.LineOf(t.offset), to = text.LineOf(t.offset + t.length);
      // A comment over several lines is a fold of its own and ends any run.
      if (to > from) {
        closeRun();
        ranges.push_back({{"startLine", from}, {"endLine", to}, {"kind", "comment"}});
      } else if (run && from == runEnd + 1) {
        runEnd = from;
      } else if (!run || from != runEnd) {
        closeRun();
        run = true;
        runStart = runEnd = from;
      }
    }
    closeRun();
    return ranges;
  }

  json SemanticTokens(const json& params) {
    Document& document = Find(params);
    const Text& text = document.text;
    const std::string& bytes = text.Bytes();
    json data = json::array();
    int64_t lastLine = 0, lastCharacter = 0;
    // Each token is five numbers: line relative to the last token, start relative to it only on
    // the same line, UTF-16 length, type index and no modifiers.
    const auto emit = [&](size_t from, size_t to, int type) {
      const Position p = text.PositionOf(from);
      const int64_t length = Utf16Length(std::string_view(bytes).substr(from, to - from));
      // An empty span, such as a piece that covers only a line break, is not sent.
      if (length == 0) return;
      data.push_back(p.line - lastLine);
      data.push_back(p.line == lastLine ? p.character - lastCharacter : p.character);
      data.push_back(length);
      data.push_back(type);
      data.push_back(0);
      lastLine = p.line;
      lastCharacter = p.character;
    };
    for (const Token& t : LexedOf(document).tokens) {
      const int type = TokenTypeIndex(t.kind);
      // One token a line: clients need not take tokens over line ends.
      size_t from = t.offset;
      const size_t end = t.offset + t.length;
      for (size_t line = text.LineOf(from); from < end; ++line) {
        const size_t to = std::min(end, text.LineEnd(line));
        if (to > from) emit(from, to, type);
        // Jumps past the line break to the next line's start, and the max keeps from moving
        // forward.
        from = std::max(to, text.LineStart(line + 1));
        // On the last line there is no next line to move to.
        if (line + 1 >= text.LineCount()) break;
      }
    }
    return {{"data", data}};
  }

  json CodeLens(const json& params) {
    Document& document = Find(params);
    const Text& text = document.text;
    const std::string uri = StringOf(Member(Member(params, "textDocument"), "uri"), "uri");
    json lenses = json::array();
    const auto lens = [&](size_t offset, const char* title, const char* command, json arguments) {
      lenses.push_back({{"range", RangeOf(text, offset, offset)},
                        {"command", {{"title", title}, {"command", command}, {"arguments", arguments}}}});
    };
    // The song's commands sit at the very top; Play from the top passes position 0, 0.
    lens(0, "Play", "quavert.play", {uri, JsonOf({0, 0})});
    lens(0, "Stop", "quavert.stop", json::array());
    lens(0, "Export .ptcop", "quavert.export", {uri, "ptcop"});
    lens(0, "Export .wav", "quavert.export", {uri, "wav"});
    size_t lastLine = SIZE_MAX;
    for (const UnitMark& mark : LexedOf(document).units) {
      const size_t line = text.LineOf(mark.offset);
      // Only the first unit mark on a line gets a lens, so one line never has two.
      if (line == lastLine) continue;
      lastLine = line;
      lens(mark.offset, "Play from here", "quavert.play", {uri, JsonOf(text.PositionOf(mark.offset))});
    }
    return lenses;
  }

  json CodeAction(const json& params) {
    // Called only to make sure the document is open; the actions are the same for any range.
    Find(params);
    const std::string uri = StringOf(Member(Member(params, "textDocument"), "uri"), "uri");
    // Read and written again, so a malformed start fails here and the argument is a clean
    // position.
    const json start = JsonOf(PositionOfJson(Member(Member(params, "range"), "start")));
    const auto action = [&](const char* title, const char* command, json arguments) {
      return json{{"title", title},
                  {"kind", "source"},
                  {"command", {{"title", title}, {"command", command}, {"arguments", arguments}}}};
    };
    return {action("Play from here", "quavert.play", {uri, start}),
            action("Stop playing", "quavert.stop", json::array()),
            action("Export the project (.ptcop)", "quavert.export", {uri, "ptcop"}),
            action("Export a WAVE file (.wav)", "quavert.export", {uri, "wav"})};
  }

  json ExecuteCommand(const json& params) {
    const std::string command = StringOf(Member(params, "command"), "command");
    static const json kNoArguments = json::array();
    const auto argumentsAt = params.find("arguments");
    const json& arguments = argumentsAt != params.end() ? *argumentsAt : kNoArguments;
    if (!arguments.is_array()) throw RpcError{kInvalidParams, "arguments is a list"};
    // Stop needs no document and no arguments.
    if (command == "quavert.stop") {
      s_.host_.Stop();
      return nullptr;
    }
    if (command != "quavert.play" && command != "quavert.export")
      throw RpcError{kInvalidParams, "no command " + command};
    if (arguments.empty()) throw RpcError{kInvalidParams, command + " takes the document's URI"};
    Document& document = FindUri(StringOf(arguments[0], "the URI"));
    quavert_result* result = document.result.get();
    // Nothing is played or written from a song that failed to compile or has an error.
    if (!result || quavert_result_status(result) != 0)
      throw RpcError{kRequestFailed, "the song has an error: mend it first"};
    size_t size = 0;
    const unsigned char* project = quavert_result_project(result, &size);
    const std::string bytes(reinterpret_cast<const char*>(project), size);
    if (command == "quavert.play") return Play(document, arguments, bytes);
    // The format defaults to ptcop when only the URI is given.
    const std::string format = arguments.size() > 1 ? StringOf(arguments[1], "the format") : "ptcop";
    if (document.path.empty()) throw RpcError{kRequestFailed, "only a song saved as a file can be exported"};
    // Keeps just the file name: folder "/a" and path "/a/b.qv" give "b.qv", and folder "/" with
    // "/b.qv" gives "b.qv" too, as there is no separator to skip.
    std::string name = document.path.substr(document.folder.size() + (document.folder == "/" ? 0 : 1));
    // Called first with no buffer to learn the length, then with room for it and a terminating
    // NUL.
    std::vector<char> buffer(quavert_project_name(name.c_str(), QUAVERT_UTF8, nullptr, 0) + 1);
    quavert_project_name(name.c_str(), QUAVERT_UTF8, buffer.data(), buffer.size());
    std::string path = (document.folder == "/" ? "" : document.folder) + "/" + buffer.data();
    std::string failure;
    if (format == "ptcop") {
      failure = s_.host_.SaveProject(*result, path);
    } else if (format == "wav") {
      // The last six bytes, the length of ".ptcop", are replaced by ".wav".
      path = path.substr(0, path.size() - std::string_view(".ptcop").size()) + ".wav";
      failure = s_.host_.SaveWave(bytes, path);
    } else if (format == "midi") {
      failure = "this build cannot write MIDI files";
    } else {
      throw RpcError{kInvalidParams, "no format " + format + " (ptcop or wav)"};
    }
    if (!failure.empty()) throw RpcError{kRequestFailed, failure};
    return {{"path", path}};
  }

  // Plays from the note at or after the position: of the notes written
  // there first, the earliest sounding.
  json Play(Document& document, const json& arguments, const std::string& project) {
    // Without a position the song is played from the start of the text.
    const Position position = arguments.size() > 1 ? PositionOfJson(arguments[1]) : Position{};
    const size_t offset = document.text.Offset(position);
    const quavert_result* result = document.result.get();
    const quavert_note* start = nullptr;
    for (size_t i = 0, n = quavert_result_note_count(result); i < n; ++i) {
      const quavert_note* note = quavert_result_note(result, i);
      if (note->offset < offset) continue;
      // Keeps the note with the smallest offset at or after the cursor, breaking ties by the
      // earlier clock: notes at offset 20 with clocks 480 and 0 and one at 30 give the one at 20,
      // clock 0.
      if (!start || note->offset < start->offset || (note->offset == start->offset && note->clock < start->clock))
        start = note;
    }
    if (!start) throw RpcError{kRequestFailed, "no note at or after this place"};
    const std::string failure = s_.host_.Play(project, start->clock);
    if (!failure.empty()) throw RpcError{kRequestFailed, failure};
    return {{"clock", start->clock}, {"unit", start->unit}, {"position", JsonOf(document.text.PositionOf(start->offset))}};
  }

  Server& s_;
};

Server::Server(Host& host, ServerOptions options) : host_(host), options_(std::move(options)) {}

Server::~Server() = default;

// Lets host reports reach the client without any input and hands over what has been sent.
std::string Server::Poll() {
  Session(*this).Reports();
  return std::move(out_);
}

std::string Server::Receive(std::string_view bytes) {
  // Bytes left of an oversized body from an earlier call are dropped before anything is read.
  if (skipping_ > 0) {
    const size_t dropped = std::min(skipping_, bytes.size());
    skipping_ -= dropped;
    bytes.remove_prefix(dropped);
  }
  buffer_.append(bytes);
  // Where parsing stands in buffer_; everything before it is erased after the loop, and a partial
  // message is kept for the next call.
  size_t at = 0;
  // After exit no message is read, and the bytes after it stay in the buffer.
  while (!exited_) {
    const size_t end = buffer_.find("\r\n\r\n", at);
    if (end == std::string::npos) {
      // A header that never ends is not kept for ever.
      if (buffer_.size() - at > 65536) at = buffer_.size();
      break;
    }
    std::optional<size_t> length;
    // Each header line is read; a later Content-Length replaces an earlier one, and any other
    // header is ignored.
    for (size_t line = at; line < end;) {
      const size_t lineEnd = std::min(buffer_.find("\r\n", line), end);
      std::string header = buffer_.substr(line, lineEnd - line);
      std::transform(header.begin(), header.end(), header.begin(), [](unsigned char c) { return std::tolower(c); });
      constexpr std::string_view kLength = "content-length:";
      if (header.rfind(kLength, 0) == 0) {
        size_t value = 0;
        size_t digits = 0;
        bool valid = true;
        for (size_t i = kLength.size(); i < header.size() && valid; ++i) {
          if (header[i] == ' ' || header[i] == '\t') continue;
          // Blanks are skipped even between digits, so "1 2" reads as 12; the bound keeps value *
          // 10 + 9 from overflowing size_t, and a non-digit voids the length.
          valid = std::isdigit(static_cast<unsigned char>(header[i])) && value <= SIZE_MAX / 20;
          if (valid) value = value * 10 + static_cast<size_t>(header[i] - '0');
          ++digits;
        }
        length = valid && digits > 0 ? std::optional<size_t>(value) : std::nullopt;
      }
      line = lineEnd + 2;
    }
    // The body begins after the blank line that ends the header.
    const size_t body = end + 4;
    if (!length) {
      // No length: the header is dropped, the next one may be whole.
      at = body;
      continue;
    }
    // An oversized body is not kept: what has arrived is skipped at once, skipping_ holds the rest
    // for later calls, and the error has a null id, as the message was never read.
    if (*length > options_.maxMessage) {
      const size_t here = std::min(*length, buffer_.size() - body);
      skipping_ = *length - here;
      at = body + here;
      Session(*this).Error(nullptr, kInvalidRequest, "the message is longer than the server takes");
      continue;
    }
    // An incomplete body waits for more bytes with at left on its header, so the header is read
    // again next time.
    if (buffer_.size() - body < *length) break;
    // The body is read in place from buffer_, which does not change until the handler returns.
    Session(*this).Handle(std::string_view(buffer_).substr(body, *length));
    at = body + *length;
  }
  buffer_.erase(0, at);
  Session(*this).Reports();
  return std::move(out_);
}

}  // namespace lsp
