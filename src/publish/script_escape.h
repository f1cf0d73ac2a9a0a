// Texts placed into the generated search pages: as a JavaScript string inside an HTML script element, and
// as HTML that one result row writes into a page it shares with other rows.
#pragma once

#include <string>
#include <string_view>

namespace fv {

// The text as it may stand between the double (or single) quotes of a JavaScript string inside an HTML
// script element, so that the string's value is the text byte for byte and nothing in it can end the
// string, the line or the script element, nor switch the HTML parser's script states:
//   backslash -> \\   "  -> \"   '  -> \'   <  -> \x3C   >  -> \x3E
//   CR -> \r   LF -> \n   other control bytes (0x00-0x1F, 0x7F) -> \xHH
//   U+2028, U+2029 (line terminators of older script engines) -> \u2028, \u2029
// Every other byte (also the bytes of UTF-8 letters) is kept.
std::string ScriptStringText(std::string_view text);

// A piece of the user's HTML (a field label shown on a result page) fit to stand among other pieces of one
// page: the markup stays, but nothing in it can swallow what follows it. A comment it opens and does not
// close is closed at its end, and the start or end tag of an element whose content the browser reads as
// raw text (script, style, textarea, title, xmp, plaintext, iframe, noembed, noframes, noscript) is shown
// as text ("<" written "&lt;"); then what it leaves open is closed as ClosedHTML closes a text: a tag, a
// link, a form (which would take the forms of the rows after it into itself), a list box, a table and a
// text style.
std::string ContainedHTML(std::string_view html);

// A piece of the user's HTML (a field value, a label, a settings text, a header or footer snippet) as it
// stands in a published page among the program's own markup: kept as it is, markup and all, with what it
// leaves open closed at its end, as the browser reads it - a tag (and a quoted attribute value in it), a
// comment, a bogus comment ("<!x", "<?x"), a CDATA section, or an element whose content is raw text
// (script - also a comment inside it -, style, textarea, title, xmp, iframe, noembed, noframes,
// noscript), a link (an "a" element), which would take in all that follows, a form, which would take the
// program's own forms (the search box) into itself, and a list box ("select"), which would swallow every
// element after it. A plaintext start tag, which nothing can close, is shown as text ("<" written "&lt;").
// A text that stands in a cell or a link (a value, a label, a category name, a language text) has a table
// and a text style (b, i, font, span ...) it leaves open closed too; a snippet keeps them open, since the
// table header snippet opens the record table that the program's rows go on to fill.
// A piece that closes what it opens comes out unchanged.
enum class Piece { Snippet, Text };
std::string ClosedHTML(std::string_view html, Piece piece = Piece::Text);

// The same rule in the browser, as a script function `ContainedHTML(s)` for the values the search script
// writes into the result page (they stay raw in its data, where they are searched); there a tag the value
// leaves open at its end (and a quoted attribute value in it) is closed too, by `ClosedTag(s)`, and then
// the elements it leaves open, by `ClosedElements(s)`.
extern const char* const ContainedHTMLScript;

}  // namespace fv
