#include "publish/script_escape.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <utility>
#include <vector>

namespace fv {

namespace {

constexpr std::array<std::string_view, 10> RawTextElements = {"script",  "style",   "textarea", "title",   "xmp",
                                                              "plaintext", "iframe", "noembed",  "noframes", "noscript"};

bool StartsRawTextTag(std::string_view html, std::size_t lt) {
    std::size_t i = lt + 1;
    if (i < html.size() && html[i] == '/') ++i;
    for (std::string_view name : RawTextElements) {
        if (html.size() - i < name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(html[i + k])) == name[k];
        if (!same) continue;
        // The name must end there: "<scripts" is no script tag, "<script>", "<script " and "<script/" are.
        const std::size_t after = i + name.size();
        if (after == html.size()) return true;
        const char c = html[after];
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') return true;
    }
    return false;
}

}  // namespace

std::string ScriptStringText(std::string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        case '\'': out += "\\'"; continue;
        case '<': out += "\\x3C"; continue;
        case '>': out += "\\x3E"; continue;
        case '\r': out += "\\r"; continue;
        case '\n': out += "\\n"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            continue;
        }
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
            continue;
        }
        out += char(c);
    }
    return out;
}

std::string ContainedHTML(std::string_view html) {
    std::string out;
    out.reserve(html.size() + 8);
    bool inComment = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (inComment) {
            if (html.compare(i, 3, "-->") == 0) {
                out += "-->";
                i += 2;
                inComment = false;
            } else {
                out += html[i];
            }
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            out += "<!--";
            i += 3;
            inComment = true;
            continue;
        }
        if (html[i] == '<' && StartsRawTextTag(html, i)) {
            out += "&lt;";
            continue;
        }
        out += html[i];
    }
    if (inComment) out += "-->";
    // A form, list box, link, table or text style it leaves open is closed, as in a text of any page.
    return ClosedHTML(out);
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsTagSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// The text at i starts with the word (any letter case) and the word ends there.
bool WordAt(std::string_view html, std::size_t i, std::string_view word) {
    if (html.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (Lower(html[i + k]) != word[k]) return false;
    const std::size_t after = i + word.size();
    return after == html.size() || IsTagSpace(html[after]) || html[after] == '/' || html[after] == '>';
}

// The elements a text in a cell or a link closes when it leaves them open: tables and text styles.
constexpr std::array<std::string_view, 17> TextHeldElements = {"table", "b",    "i",     "u",   "em",  "strong",
                                                               "font",  "big",  "small", "s",   "strike", "tt",
                                                               "code",  "span", "sub",   "sup", "label"};

std::string_view RawTextElementAt(std::string_view html, std::size_t i) {
    for (std::string_view name : RawTextElements)
        if (name != "plaintext" && WordAt(html, i, name)) return name;
    return {};
}

}  // namespace

std::string ClosedHTML(std::string_view html, Piece piece) {
    enum class State { Data, Tag, Comment, Bogus, CData, RawText };
    // Inside a script element: a comment in it, and a script start tag inside that comment, change where
    // the element ends.
    enum class Script { Plain, Escaped, DoubleEscaped };
    std::string out;
    out.reserve(html.size() + 16);
    State state = State::Data;
    std::string_view raw;          // the raw-text element the content belongs to
    std::string_view tagRaw;       // the raw-text element the start tag being read opens
    Script script = Script::Plain;
    char quote = 0;                // the quote of the attribute value being read in a tag
    // The elements the piece opens and does not close that would take in what follows it, in the order
    // they were opened; the tag being read starts or ends one of them (tagHeld), or none.
    std::vector<std::string_view> held;
    std::string_view tagHeld;
    bool tagCloses = false;
    const auto tagEnds = [&] {
        const auto last = [&](std::string_view name) {
            for (std::size_t k = held.size(); k > 0; --k)
                if (held[k - 1] == name) return std::ptrdiff_t(k - 1);
            return std::ptrdiff_t(-1);
        };
        const std::string_view name = std::exchange(tagHeld, std::string_view());
        if (name.empty()) return;
        const std::ptrdiff_t at = last(name);
        if (name != "select" && name != "table") {
            // A new link ends the one still open; a form inside a form is no form. The end tag of a link, a
            // form or a text style ends its own element only.
            if (name == "form" && !tagCloses && at >= 0) return;
            if (at >= 0 && (tagCloses || name == "a")) held.erase(held.begin() + at);
            if (!tagCloses) held.push_back(name);
        } else {
            // The end tag of a list box or table ends all that was opened inside it, and so does a list box
            // opened inside a list box (which only ends it).
            if (at >= 0 && (tagCloses || name == "select")) {
                held.resize(std::size_t(at));
                if (name == "select") return;
            }
            if (!tagCloses) held.push_back(name);
        }
    };
    const auto heldAt = [&](std::size_t i) -> std::string_view {
        for (std::string_view name : {"a", "form", "select"})
            if (WordAt(html, i, name)) return name;
        if (piece == Piece::Text)
            for (std::string_view name : TextHeldElements)
                if (WordAt(html, i, name)) return name;
        return {};
    };
    const std::size_t n = html.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = html[i];
        switch (state) {
        case State::Data:
            if (c == '<' && html.compare(i, 4, "<!--") == 0) {
                out += "<!--";
                i += 4;
                // "<!-->" and "<!--->" are whole comments.
                if (html.compare(i, 1, ">") == 0 || html.compare(i, 2, "->") == 0) {
                    const std::size_t end = html[i] == '>' ? 1 : 2;
                    out += html.substr(i, end);
                    i += end;
                } else {
                    state = State::Comment;
                }
                continue;
            }
            if (c == '<' && html.compare(i, 9, "<![CDATA[") == 0) {
                out += "<![CDATA[";
                i += 9;
                state = State::CData;
                continue;
            }
            if (c == '<' && i + 1 < n && (html[i + 1] == '!' || html[i + 1] == '?')) {
                out += html.substr(i, 2);
                i += 2;
                state = State::Bogus;
                continue;
            }
            if (c == '<' && i + 1 < n && IsAsciiLetter(html[i + 1])) {
                if (WordAt(html, i + 1, "plaintext")) {
                    out += "&lt;";
                    ++i;
                    continue;
                }
                tagRaw = RawTextElementAt(html, i + 1);
                tagHeld = heldAt(i + 1);
                tagCloses = false;
                state = State::Tag;
                quote = 0;
                out += c;
                ++i;
                continue;
            }
            if (c == '<' && i + 2 < n && html[i + 1] == '/' && IsAsciiLetter(html[i + 2])) {
                tagRaw = {};
                tagHeld = heldAt(i + 2);
                tagCloses = true;
                state = State::Tag;
                quote = 0;
                out += "</";
                i += 2;
                continue;
            }
            // "</" before anything else is a bogus comment; "</>" is nothing.
            if (c == '<' && i + 1 < n && html[i + 1] == '/' && (i + 2 >= n || html[i + 2] != '>')) {
                out += "</";
                i += 2;
                state = State::Bogus;
                continue;
            }
            out += c;
            ++i;
            continue;
        case State::Tag:
            out += c;
            ++i;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                // A quote opens a value only after "=" (blanks between allowed).
                std::size_t k = out.size() - 1;
                while (k > 0 && IsTagSpace(out[k - 1])) --k;
                if (k > 0 && out[k - 1] == '=') quote = c;
            } else if (c == '>') {
                tagEnds();
                state = tagRaw.empty() ? State::Data : State::RawText;
                raw = tagRaw;
                script = Script::Plain;
            }
            continue;
        case State::Comment:
            if (html.compare(i, 3, "-->") == 0 || html.compare(i, 4, "--!>") == 0) {
                const std::size_t end = html[i + 2] == '!' ? 4 : 3;
                out += html.substr(i, end);
                i += end;
                state = State::Data;
                continue;
            }
            out += c;
            ++i;
            continue;
        case State::Bogus:
            out += c;
            ++i;
            if (c == '>') state = State::Data;
            continue;
        case State::CData:
            if (html.compare(i, 3, "]]>") == 0) {
                out += "]]>";
                i += 3;
                state = State::Data;
                continue;
            }
            out += c;
            ++i;
            continue;
        case State::RawText:
            if (raw == "script") {
                if (script == Script::Plain && html.compare(i, 4, "<!--") == 0) {
                    out += "<!--";
                    i += 4;
                    script = Script::Escaped;
                    continue;
                }
                if (script != Script::Plain && html.compare(i, 3, "-->") == 0) {
                    out += "-->";
                    i += 3;
                    script = Script::Plain;
                    continue;
                }
                if (script == Script::Escaped && c == '<' && WordAt(html, i + 1, "script")) {
                    out += html.substr(i, 7);
                    i += 7;
                    script = Script::DoubleEscaped;
                    continue;
                }
                if (script == Script::DoubleEscaped && c == '<' && i + 1 < n && html[i + 1] == '/' &&
                    WordAt(html, i + 2, "script")) {
                    out += html.substr(i, 8);
                    i += 8;
                    script = Script::Escaped;
                    continue;
                }
            }
            if (c == '<' && i + 1 < n && html[i + 1] == '/' && WordAt(html, i + 2, raw)) {
                out += "</";
                i += 2;
                tagRaw = {};
                tagHeld = {};
                state = State::Tag;
                quote = 0;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
    }
    switch (state) {
    case State::Data: break;
    case State::Comment: out += "-->"; break;
    case State::Bogus: out += ">"; break;
    case State::CData: out += "]]>"; break;
    case State::Tag:
        if (quote) out += quote;
        out += ">";
        tagEnds();
        if (!tagRaw.empty()) {
            if (tagRaw == "script") out += "</script>";
            else out += "</" + std::string(tagRaw) + ">";
        }
        break;
    case State::RawText:
        if (raw == "script" && script != Script::Plain) out += "-->";
        out += "</" + std::string(raw) + ">";
        break;
    }
    for (auto k = held.rbegin(); k != held.rend(); ++k) out += "</" + std::string(*k) + ">";
    return out;
}

const char* const ContainedHTMLScript =
    // A tag left open at the end (a quoted value in it too) is closed, as ClosedHTML does; the text of a
    // comment is no tag.
    "function ClosedTag(s)\r\n{\r\n"
    "  var i=0, tag=0, q='', n=s.length;\r\n"
    "  while (i<n) {\r\n"
    "    var c=s.charAt(i);\r\n"
    "    if (tag==0) {\r\n"
    "      if (s.substr(i,4)=='\\x3C!--') { var e=s.indexOf('--\\x3E', i+4); if (e==-1) return s; i=e+3; continue; }\r\n"
    "      if (c=='\\x3C' && /^[A-Za-z]|^\\/[A-Za-z]/.test(s.substr(i+1,2))) { tag=1; q=''; i+=2; continue; }\r\n"
    "      if (c=='\\x3C' && /^[!?]|^\\/[^\\x3E]/.test(s.substr(i+1,2))) { tag=2; q=''; i+=2; continue; }\r\n"
    "    } else if (q!='') { if (c==q) q=''; }\r\n"
    "    else if (c=='\\x3E') tag=0;\r\n"
    "    else if (tag==1 && (c=='\\x22' || c==\"'\") && /=\\s*$/.test(s.substring(0,i))) q=c;\r\n"
    "    i++;\r\n"
    "  }\r\n"
    "  return tag==0 ? s : s+q+'\\x3E';\r\n"
    "}\r\n\r\n"
    // A form, list box, link, table or text style left open is closed at the end, as ClosedHTML does: a
    // form would take the forms of the rows after it (the cart's buttons) into itself, a table the rows.
    "function ClosedElements(s)\r\n{\r\n"
    "  var held=[], i=0, n=s.length, m, j, q, c, at, name, closes;\r\n"
    "  var names=/^(a|form|select|table|b|i|u|em|strong|font|big|small|s|strike|tt|code|span|sub|sup|label)$/;\r\n"
    "  while (i<n) {\r\n"
    "    if (s.substr(i,4)=='\\x3C!--') { j=s.indexOf('--\\x3E', i+4); if (j==-1) break; i=j+3; continue; }\r\n"
    "    m=(s.charAt(i)=='\\x3C') ? /^\\x3C(\\/?)([A-Za-z][^\\s\\/\\x3E]*)/.exec(s.substr(i, 64)) : null;\r\n"
    "    if (!m) { i++; continue; }\r\n"
    "    j=i+m[0].length; q='';\r\n"
    "    while (j<n) {\r\n"
    "      c=s.charAt(j);\r\n"
    "      if (q!='') { if (c==q) q=''; }\r\n"
    "      else if (c=='\\x3E') break;\r\n"
    "      else if ((c=='\\x22' || c==\"'\") && /=\\s*$/.test(s.substring(i,j))) q=c;\r\n"
    "      j++;\r\n"
    "    }\r\n"
    "    i=j+1;\r\n"
    "    name=m[2].toLowerCase(); closes=(m[1]=='/');\r\n"
    "    if (!names.test(name)) continue;\r\n"
    "    at=-1;\r\n"
    "    for (j=held.length-1; j>=0; j--) if (held[j]==name) { at=j; break; }\r\n"
    "    if (name!='select' && name!='table') {\r\n"
    "      if (name=='form' && !closes && at>=0) continue;\r\n"
    "      if (at>=0 && (closes || name=='a')) held.splice(at, 1);\r\n"
    "      if (!closes) held.push(name);\r\n"
    "    } else {\r\n"
    "      if (at>=0 && (closes || name=='select')) { held.length=at; if (name=='select') continue; }\r\n"
    "      if (!closes) held.push(name);\r\n"
    "    }\r\n"
    "  }\r\n"
    "  while (held.length>0) s+='\\x3C/'+held.pop()+'\\x3E';\r\n"
    "  return s;\r\n"
    "}\r\n\r\n"
    "function ContainedHTML(s)\r\n{\r\n"
    "  var out=\"\"; var i=0;\r\n"
    "  while (i<s.length) {\r\n"
    "    var c=s.indexOf(\"\\x3C!--\", i);\r\n"
    "    var part=(c==-1) ? s.substring(i) : s.substring(i, c);\r\n"
    "    out+=part.replace(/\\x3C(\\/?(script|style|textarea|title|xmp|plaintext|iframe|noembed|noframes|noscript)"
    "([\\s\\/\\x3E]|$))/gi, \"&lt;$1\");\r\n"
    "    if (c==-1) break;\r\n"
    "    var e=s.indexOf(\"--\\x3E\", c+4);\r\n"
    "    if (e==-1) { out+=s.substring(c)+\"--\\x3E\"; break; }\r\n"
    "    out+=s.substring(c, e+3); i=e+3;\r\n"
    "  }\r\n"
    "  return ClosedElements(ClosedTag(out));\r\n"
    "}\r\n\r\n";

}  // namespace fv
