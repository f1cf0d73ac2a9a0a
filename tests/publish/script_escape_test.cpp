// The texts of the generated search pages: as JavaScript strings inside a script element (every hostile
// text comes back whole when the string is read, and none can end the string, the line or the element,
// nor open a comment), and as HTML pieces that cannot swallow the rest of a result page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "publish/script_escape.h"

namespace fv::testing {
namespace {

// One row serves all four case tables: the input, the exact text expected back, and the reason.
// gtest prints the reason when the row fails, so each failure names its case.
struct EscapeCase {
    std::string in, out, why;
};

// The expected strings are exact bytes, so a different spelling of an escape fails here even where
// JavaScript would read it the same. The hex digits, for instance, are upper case in every row.
TEST(ScriptStringTextTest, EachHostileCharacterHasItsEscape) {
    // Each row holds one hazard. The rows near the end check that bytes beside the escaped
    // sequences, and a sequence cut off at the end of the input, pass through untouched rather
    // than being escaped or dropped.
    const std::vector<EscapeCase> cases = {
        {"plain words 123", "plain words 123", "ordinary text is kept"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac", "UTF-8 letters are kept byte for byte"},
        {"say \"hi\"", "say \\\"hi\\\"", "a double quote would end the string"},
        {"it's", "it\\'s", "a single quote would end a single-quoted string"},
        {"a\\b", "a\\\\b", "a backslash would escape what follows"},
        {"\\", "\\\\", "a lone backslash would escape the closing quote"},
        {"</script>", "\\x3C/script\\x3E", "would end the script element"},
        {"</SCRIPT >", "\\x3C/SCRIPT \\x3E", "the end tag in capitals, too"},
        {"<script>", "\\x3Cscript\\x3E", "with <!-- before it would hide the end tag"},
        {"<!--", "\\x3C!--", "would switch the parser into its escaped script state"},
        {"-->", "--\\x3E", "closes that state"},
        {"two\r\nlines", "two\\r\\nlines", "a line break ends a string literal"},
        {"\x01\x1f\x7f", "\\x01\\x1F\\x7F", "control characters"},
        {std::string("nul\0x", 5), "nul\\x00x", "a NUL byte"},
        {"a\xe2\x80\xa8" "b\xe2\x80\xa9" "c", "a\\u2028b\\u2029c", "line terminators of older script engines"},
        {"\xe2\x80\xa7\xe2\x80\xaa", "\xe2\x80\xa7\xe2\x80\xaa", "their neighbours are ordinary letters"},
        {"\xe2\x80", "\xe2\x80", "a cut sequence at the end is kept"},
        {"", "", "empty"},
    };
    // EXPECT rather than ASSERT, so every failing row is reported in the same run.
    for (const EscapeCase& c : cases) EXPECT_EQ(ScriptStringText(c.in), c.out) << c.why;
}

// Reads a string literal's body back as JavaScript would (the escapes ScriptStringText writes).
std::string ReadBack(const std::string& body) {
    std::string out;
    // The index is also moved inside the loop when an escape is read, so the loop's own increment
    // then steps past the escape's last character.
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            out += body[i];
            continue;
        }
        // The character after the backslash chooses which escape this is.
        const char n = body[++i];
        if (n == 'r') out += '\r';
        else if (n == 'n') out += '\n';
        else if (n == 'x') {
            // A \x escape carries exactly two hex digits. stoi in base 16 turns "3C" into 60, the
            // byte '<', and i then moves over both digits.
            out += char(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (n == 'u') {
            out += body.substr(i + 1, 4) == "2028" ? "\xe2\x80\xa8" : "\xe2\x80\xa9";
            i += 4;
        } else {
            // Every other escaped character stands for itself: the two quotes and the backslash.
            out += n;
        }
    }
    return out;
}

// The round trip over all 256 byte values, plus the hostile sequences, shows the escape loses
// nothing. The scans after it show the output holds none of the characters that end the string,
// the line or the element.
TEST(ScriptStringTextTest, EveryByteComesBackAndNothingBreaksTheElement) {
    std::string every;
    // char(c) for c above 127 adds the non-ASCII bytes one at a time, so lone UTF-8 lead and
    // continuation bytes are covered too.
    for (int c = 0; c < 256; ++c) every += char(c);
    // The trailing backslash tests the escape of the very last character, which unescaped would
    // escape the closing quote.
    every += "</script><!--<script>-->\xe2\x80\xa8\xe2\x80\xa9\\";
    const std::string escaped = ScriptStringText(every);
    EXPECT_EQ(ReadBack(escaped), every);
    // With '<' and '>' never left bare, neither an end tag nor a comment opener can appear in any
    // spelling.
    for (char bad : {'<', '>', '\r', '\n', '\0'}) EXPECT_EQ(escaped.find(bad), std::string::npos) << int(bad);
    // Every quote stands behind a backslash of its own: none ends the string.
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // A backslash escapes exactly the next character, so the scan skips that one. A quote
        // after a doubled backslash is then checked as bare, just as JavaScript would read it.
        if (escaped[i] == '\\') ++i;
        else EXPECT_TRUE(escaped[i] != '"' && escaped[i] != '\'') << "bare quote at " << i;
    }
    // The raw UTF-8 forms of U+2028 and U+2029 must be gone as well, since the input held both.
    EXPECT_EQ(escaped.find("\xe2\x80\xa8"), std::string::npos);
    EXPECT_EQ(escaped.find("\xe2\x80\xa9"), std::string::npos);
}

// ContainedHTML prepares one piece for a result row. It turns each raw-text element's start tag
// into text and closes what the piece leaves open, so nothing after the piece is read as its
// content.
TEST(ContainedHTMLTest, NothingSwallowsWhatFollows) {
    // Several rows show where the rule stops: a lone comment end or a lone end tag changes
    // nothing, a form inside a form adds no second close, and tags inside a comment are not
    // counted.
    const std::vector<EscapeCase> cases = {
        {"<b>bold</b> & <i>it</i>", "<b>bold</b> & <i>it</i>", "ordinary markup stays"},
        {"a <!-- note --> b", "a <!-- note --> b", "a closed comment stays"},
        {"a <!-- open", "a <!-- open-->", "an open comment is closed at the end"},
        {"<!-- x --> <!-- y", "<!-- x --> <!-- y-->", "the last one counts"},
        {"a --> b", "a --> b", "a lone comment end is text"},
        {"<script>alert(1)</script>", "&lt;script>alert(1)&lt;/script>", "no script runs, none opens"},
        {"<SCRIPT src=x>", "&lt;SCRIPT src=x>", "in capitals, with attributes"},
        {"<scripts> <scriptx", "<scripts> <scriptx>", "other names are other elements (the cut tag closed)"},
        {"<textarea><title><style><xmp><plaintext><iframe><noscript><noframes><noembed>",
         "&lt;textarea>&lt;title>&lt;style>&lt;xmp>&lt;plaintext>&lt;iframe>&lt;noscript>&lt;noframes>&lt;noembed>",
         "every element whose content is raw text"},
        {"<!-- <script> -->", "<!-- <script> -->", "inside a comment nothing is read as a tag"},
        {"x<script", "x&lt;script", "the tag cut at the end"},
        {"<form action=\"http://127.0.0.1:9/\">v", "<form action=\"http://127.0.0.1:9/\">v</form>",
         "a form left open would take the cart's forms of the rows after it into itself"},
        {"<table><tr><td>v", "<table><tr><td>v</table>", "a table left open would take in the rows after it"},
        {"<select><option>v", "<select><option>v</select>", "a list box left open"},
        {"<a href=\"x", "<a href=\"x\"></a>", "a link with its value left open"},
        {"<B>v", "<B>v</b>", "a text style left open"},
        {"<textarea><form>", "&lt;textarea><form></form>", "shown as text, the text box holds no raw text"},
        {"<!-- <form> --><FORM><form>", "<!-- <form> --><FORM><form></form>",
         "a form in a comment is none, a form inside a form is none"},
        {"</form></table>", "</form></table>", "an end tag alone closes nothing of the piece"},
        {"", "", "empty"},
    };
    // These same results are what the next test expects node to produce from the script version,
    // on its own list of inputs.
    for (const EscapeCase& c : cases) EXPECT_EQ(ContainedHTML(c.in), c.out) << c.why;
}

// The search script writes each value of a result row through its own ContainedHTML: run by node, it gives
// what ContainedHTML gives here.
TEST(ContainedHTMLTest, TheSearchScriptAgrees) {
    // The comparison needs a node binary on the PATH. Without one the test is skipped, not failed.
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    // The inputs mix rows from the table above with nesting cases, such as two links, a quoted '>'
    // and a mis-nested style. These are where the two versions could part.
    const std::vector<std::string> inputs = {
        "<b>bold</b> & <i>it</i>", "a <!-- open", "<script>alert(1)</script>", "<textarea><form>",
        "<form action=\"http://127.0.0.1:9/\">v", "<FORM><form>x</form>y", "<table><tr><td><b>x</table> y",
        "<select><option>v", "<select><select>x", "<a href=x>one<a href=y>two", "<a href=\"x",
        "<b title='a>b'>x", "<!-- <form> --><form", "<b><i>x</b>", "<font color=red><span>x", "</form></table>",
        "<img src=x>", "<abbr>a</abbr><area>", "",
    };
    // The script is written into gtest's temporary folder and run from there.
    const std::string script = ::testing::TempDir() + "/contained_html_test.js";
    {
        // Binary mode writes the escaped strings byte for byte, with no line-end translation.
        std::ofstream js(script, std::ios::binary);
        // The script holds the JavaScript ContainedHTML first, then an array literal of the
        // inputs.
        js << ContainedHTMLScript << "var inputs = [";
        // Each input reaches the array through ScriptStringText, so this test also relies on the
        // round trip shown above. A wrong escape would change what node receives.
        for (const std::string& in : inputs) js << "\"" << ScriptStringText(in) << "\",";
        // Each result is followed by a NUL byte, so results that hold line breaks, or are empty,
        // still split apart exactly.
        js << "];\nfor (var k = 0; k < inputs.length; k++) process.stdout.write(ContainedHTML(inputs[k]) + '\\0');\n";
    }
    std::string output;
    // The path is wrapped in single quotes for the shell, so a temporary folder with blanks in its
    // name still works. If popen fails, output stays empty and the count check below fails.
    if (FILE* pipe = popen(("node '" + script + "'").c_str(), "r")) {
        char buffer[4096];
        // Reads until fread returns zero, appending only the bytes actually read.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        // A nonzero exit, such as a syntax error in the generated script, fails here and prints
        // what node wrote.
        ASSERT_EQ(pclose(pipe), 0) << output;
    }
    std::vector<std::string> results;
    // Splits at every NUL. Text after the last NUL is dropped, and an empty result becomes an
    // empty string between two separators.
    for (std::size_t at = 0, end; (end = output.find('\0', at)) != std::string::npos; at = end + 1)
        results.push_back(output.substr(at, end - at));
    // The count is checked first so that the loop below never indexes past the results.
    ASSERT_EQ(results.size(), inputs.size()) << output;
    // The reference is the C++ ContainedHTML run on the raw input, not on the escaped text that
    // node received.
    for (std::size_t k = 0; k < inputs.size(); ++k) EXPECT_EQ(results[k], ContainedHTML(inputs[k])) << inputs[k];
}

// Unlike ContainedHTML, ClosedHTML keeps script, style and the other raw-text elements as markup,
// plaintext aside. It only closes, at the end, whatever is left open: comments, quotes, tags,
// raw-text elements, sections, links, forms, list boxes, tables and text styles.
TEST(ClosedHTMLTest, TheMarkupStaysAndWhatItLeavesOpenIsClosed) {
    // Inside raw text only the element's own end tag counts, so the iframe row gets a single close
    // for the first element. <br> and <p> get no close at all.
    const std::vector<EscapeCase> cases = {
        {"<b>bold</b> & <i>it</i>", "<b>bold</b> & <i>it</i>", "ordinary markup stays"},
        {"<script>var a=1;</script><style>p{}</style>", "<script>var a=1;</script><style>p{}</style>",
         "closed script and style elements stay, as a snippet may hold them"},
        {"a <!-- note --> b", "a <!-- note --> b", "a closed comment stays"},
        {"a <!-- open", "a <!-- open-->", "an open comment is closed"},
        {"<!--> x <!---> y", "<!--> x <!---> y", "the shortest comments are whole"},
        {"a <!-- b --!> c", "a <!-- b --!> c", "a comment ended the lenient way"},
        {"<SCRIPT", "<SCRIPT></script>", "a lone start tag: the tag, then the element"},
        {"<script>alert(1)//", "<script>alert(1)//</script>", "a script left open"},
        {"<script><!--", "<script><!----></script>", "a comment inside a script"},
        {"<script><!--<script>x</script>", "<script><!--<script>x</script>--></script>",
         "a script tag inside that comment: its end tag does not end the element"},
        {"<script><!-- x --></script> after", "<script><!-- x --></script> after", "closed inside and out"},
        {"<style>p{", "<style>p{</style>", "a style left open"},
        {"<textarea>", "<textarea></textarea>", "a text box left open"},
        {"<XMP>", "<XMP></xmp>", "in capitals"},
        {"<title>t</title >", "<title>t</title >", "an end tag with a blank"},
        {"<iframe><noembed><noframes><noscript>", "<iframe><noembed><noframes><noscript></iframe>",
         "raw text: the tags after the first are its text"},
        {"<plaintext>", "&lt;plaintext>", "nothing closes plaintext: shown as text"},
        {"<a href=\"x", "<a href=\"x\"></a>", "a quoted value left open, in a link that is closed too"},
        {"<A HREF=x>home", "<A HREF=x>home</a>", "a link left open would take in the page after it"},
        {"<a href=x>one</A> two", "<a href=x>one</A> two", "a closed link stays"},
        {"<a href=x>one<a href=y>two", "<a href=x>one<a href=y>two</a>", "a second link ends the first"},
        {"<a href=x><!-- c", "<a href=x><!-- c--></a>", "the comment inside, then the link"},
        {"<abbr>a</abbr><area>", "<abbr>a</abbr><area>", "other tags that begin with a are no link"},
        {"<!-- <a href=x> -->", "<!-- <a href=x> -->", "a link in a comment is none"},
        {"<b title='it''s'>x", "<b title='it''s'>x</b>", "closed quotes, in a bold text closed too"},
        {"<a \"q\">", "<a \"q\"></a>", "a quote not after = opens no value"},
        {"<img", "<img>", "a tag cut at the end"},
        {"<![CDATA[ x", "<![CDATA[ x]]>", "a CDATA section left open"},
        {"x ]]> y", "x ]]> y", "a lone section end is text"},
        {"<!DOCTYPE html", "<!DOCTYPE html>", "a declaration left open"},
        {"</", "</>", "a bogus end"},
        {"a < b </> c", "a < b </> c", "text with a lone <"},
        {"<form action=\"http://127.0.0.1:9/\">", "<form action=\"http://127.0.0.1:9/\"></form>",
         "a form left open would take the search box into itself"},
        {"<FORM><form>x</form>y", "<FORM><form>x</form>y", "a form inside a form is none: its end tag ends the first"},
        {"<select><option>one", "<select><option>one</select>", "a list box left open swallows what follows"},
        {"<form><select><option>", "<form><select><option></select></form>", "closed inside out"},
        {"<select><select>x", "<select><select>x", "a list box inside a list box only ends it"},
        {"<table><tr><td>cell", "<table><tr><td>cell</table>", "a table left open in a text, with its row and cell"},
        {"<table><tr><td><a href=x>cell", "<table><tr><td><a href=x>cell</a></table>", "a link inside the table"},
        {"<table><tr><td><b>x</table> y", "<table><tr><td><b>x</table> y", "the table's end ends what it holds"},
        {"<table><tr><td>x</td></tr></table>", "<table><tr><td>x</td></tr></table>", "a whole table stays"},
        {"Empty & <B>", "Empty & <B></b>", "a bold text left open, as in a category name"},
        {"<b><i>x</b>", "<b><i>x</b></i>", "the end tag ends its own element only"},
        {"<b><b>x</b>", "<b><b>x</b></b>", "the same style twice"},
        {"<font color=red><span>x", "<font color=red><span>x</span></font>", "a font and a span"},
        {"<br><p>x", "<br><p>x", "elements that end by themselves are left as they are"},
        {"", "", "empty"},
    };
    // The first loop checks the exact output. The second checks that a second pass changes
    // nothing, so the output leaves nothing open.
    for (const EscapeCase& c : cases) EXPECT_EQ(ClosedHTML(c.in), c.out) << c.why;
    // Whatever comes out, appending more closes nothing further: it is closed.
    for (const EscapeCase& c : cases) EXPECT_EQ(ClosedHTML(ClosedHTML(c.in)), ClosedHTML(c.in)) << c.why;
}

// A header or footer snippet keeps the tables and text styles it opens (the table header snippet opens the
// record table that the program's rows fill); a link, a form and a list box it leaves open are closed all
// the same.
TEST(ClosedHTMLTest, ASnippetKeepsItsTablesOpen) {
    // With Piece::Snippet, tables and text styles that a header or footer snippet opens stay open
    // for the page around it. A link, a form or a list box is still closed.
    const std::vector<EscapeCase> cases = {
        {"<TABLE ALIGN=\"CENTER\">\r\n<TR><TD COLSPAN=4>TABLE HEADER HTML HERE</TD></TR>",
         "<TABLE ALIGN=\"CENTER\">\r\n<TR><TD COLSPAN=4>TABLE HEADER HTML HERE</TD></TR>", "the table header example"},
        {"<BODY><B>", "<BODY><B>", "a style for the page"},
        {"<BODY><form action=\"http://127.0.0.1:9/\">", "<BODY><form action=\"http://127.0.0.1:9/\"></form>", "a form"},
        {"<BODY><select><option>", "<BODY><select><option></select>", "a list box"},
        {"<table><tr><td><a href=x>", "<table><tr><td><a href=x></a>", "a link inside a table left open"},
    };
    // The mode is passed explicitly here; the calls in the test before use the default second
    // argument.
    for (const EscapeCase& c : cases) EXPECT_EQ(ClosedHTML(c.in, Piece::Snippet), c.out) << c.why;
}

}  // namespace
}  // namespace fv::testing
