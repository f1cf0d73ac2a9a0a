// The page writers' pieces against the templates, on the publishing forms without the main window: the
// cart forms, the run's size attributes, the row colours, the standard head, the names of the publisher's
// own files, and the texts made fit for the search script.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "publish/cart_forms.h"
#include "publish/page_frame.h"
#include "publish/publisher.h"
#include "publish/search_pages.h"
#include "publish_forms_fixture.h"

namespace fv::testing {
namespace {

// An empty subclass, so the tests below run on the publishing forms and program that
// PublishFormsFixture sets up, under a suite name of their own.
class PageWritersTest : public PublishFormsFixture {};

// The cart forms are written from the KarvoForm boxes: the user and site numbers go into hidden
// inputs, and the chosen button picture goes into the image input's src.
TEST_F(PageWritersTest, CartFormsForCheckoutAndProducts) {
    program->KarvoForm->KarvoUserNumber->SetText("4711");
    program->KarvoForm->KarvoWebSiteNumber->SetText("12");
    program->KarvoForm->KarvoCheckoutGif->SetText("check\"out.gif");
    program->KarvoForm->KarvoOrderGif->SetText("order.gif");
    // The quote in the checkout picture's name comes out as &quot;, so it cannot end the src
    // attribute.
    const std::string checkout = "<FORM action=\"https://www.karvo.example/cgi-bin/checkout.karvo\" method=POST>"
                                 "<INPUT type=hidden name=karvo_usercode value=\"4711\"><INPUT type=hidden "
                                 "name=karvo_websitenr value=\"12\"><INPUT type=image src=\"check&quot;out.gif\" "
                                 "border=0 width=120 height=18 name=submit></FORM>";
    // All four spellings must give the same checkout form: the case of the letters is ignored, and
    // a trailing 2 still counts as checkout.
    for (const char* value : {"karvo:checkout", "karvo:Checkout", "karvo:CHECKOUT", "karvo:checkout2"})
        EXPECT_EQ(KarvoFormHTML(*program, value), checkout) << value;
    // Any other value after "karvo:" is a product number, placed on the addproduct form beside a
    // three-digit quantity box that starts at 1.
    EXPECT_EQ(KarvoFormHTML(*program, "karvo:A17"),
              "<FORM action=\"https://www.karvo.example/cgi-bin/addproduct.karvo\" method=POST><INPUT type=hidden "
              "name=karvo_usercode value=\"4711\"><INPUT type=hidden name=karvo_productnr value=\"A17\"><INPUT "
              "type=hidden name=karvo_websitenr value=\"12\"><FONT FACE=ARIAL,HELVETICA SIZE=2 COLOR=black><TABLE>"
              "<TR><TD valign=top><INPUT type=text size=3 maxlength=3 name=karvo_quantity value=1></TD><TD "
              "valign=top><INPUT type=image src=\"order.gif\" border=0 width=120 height=18 name=submit></TD></TR>"
              "</TABLE></FONT></FORM>");
    // Only the first colon is taken off; "karvo:A:1" keeps the product number "A:1" whole.
    EXPECT_NE(KarvoFormHTML(*program, "karvo:A:1").find("karvo_productnr value=\"A:1\""), std::string::npos);
}

// Every value a user can type into a form box or a record field is escaped for the attribute it
// lands in, on the checkout form and on the product form alike.
TEST_F(PageWritersTest, CartFormValuesAreEscapedForTheirAttributes) {
    struct Case {
        std::string user, site, value, expected, why;
    };
    const std::vector<Case> cases = {
        {"47\"11", "12", "karvo:A17", "name=karvo_usercode value=\"47&quot;11\">", "a quote would end the user number"},
        {"4711", "1<2>", "karvo:A17", "name=karvo_websitenr value=\"1&lt;2&gt;\">", "angle brackets in the site number"},
        {"4711", "12", "karvo:A\"><script>x", "name=karvo_productnr value=\"A&quot;&gt;&lt;script&gt;x\">",
         "a product number from a field cannot open an element"},
        {"a&b", "12", "karvo:checkout", "name=karvo_usercode value=\"a&amp;b\">", "an ampersand, on the checkout form"},
    };
    // The user and site numbers are set again for each case, so no case carries over text from the
    // one before.
    for (const Case& c : cases) {
        program->KarvoForm->KarvoUserNumber->SetText(c.user);
        program->KarvoForm->KarvoWebSiteNumber->SetText(c.site);
        const std::string form = KarvoFormHTML(*program, c.value);
        EXPECT_NE(form.find(c.expected), std::string::npos) << c.why << ": " << form;
        // Even with "<script" in the product value, the tag must not appear raw anywhere in the
        // form.
        EXPECT_EQ(form.find("<script"), std::string::npos) << c.why;
    }
}

struct SizeCase {
    std::string width, height, button, image;
};

// The height attribute is written before the width. The text "(null)" in either box drops both
// attributes. Empty boxes still give both attributes, with empty values. The image attributes end
// with one extra space.
TEST_F(PageWritersTest, SizeAttributesHeightFirstAndOffForNull) {
    const std::vector<SizeCase> cases = {
        {"20", "16", " HEIGHT=\"16\" WIDTH=\"20\"", " HEIGHT=\"16\" WIDTH=\"20\" "},
        {"(null)", "16", "", ""},
        {"20", "(null)", "", ""},
        {"", "", " HEIGHT=\"\" WIDTH=\"\"", " HEIGHT=\"\" WIDTH=\"\" "},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.width + "x" + c.height);
        Settings().ButtonWidth->SetText(c.width);
        Settings().ButtonHeight->SetText(c.height);
        Settings().ImageWidth->SetText(c.width);
        Settings().ImageHeight->SetText(c.height);
        // The run's attributes are worked out once from the four size boxes, so each case must set
        // all four boxes first.
        const PublishRunAttributes a = WorkOutRunAttributes(Settings());
        EXPECT_EQ(a.ButtonSize, c.button);
        EXPECT_EQ(a.ImageSize, c.image);
        std::string script = c.button;
        // Builds the script form of the button attributes: a backslash goes before each quote. The
        // search resumes two places on, past the inserted backslash and the quote. For "
        // HEIGHT=\"16\"" the first quote is at 7, the backslash goes in there, and the next search
        // starts at 9.
        for (std::size_t i = script.find('"'); i != std::string::npos; i = script.find('"', i + 2)) script.insert(i, "\\");
        EXPECT_EQ(a.ScriptButtonSize, script);
    }
}

struct RowCase {
    std::string alt1, alt2;
    std::vector<std::string> rows;
};

// The first row takes the first colour and the rows then alternate. A second colour of None
// repeats the first colour on every row. A first colour of None leaves every row as a single
// space, whatever the second colour is.
TEST_F(PageWritersTest, RowColoursAlternateFromTheFirst) {
    const std::string red = " BACKGROUND=\"\" BGCOLOR=Red", blue = " BACKGROUND=\"\" BGCOLOR=Blue";
    const std::vector<RowCase> cases = {
        {"Red", "Blue", {red, blue, red}},
        {"Red", "None", {red, red, red}},
        {"None", "Blue", {" ", " ", " "}},
        {"None", "None", {" ", " ", " "}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.alt1 + "/" + c.alt2);
        RowColours rows;
        std::vector<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            // NextRow must be called before each row's Attribute is read; the first call already
            // gives the first colour.
            rows.NextRow(c.alt1, c.alt2);
            seen.push_back(rows.Attribute);
        }
        EXPECT_EQ(seen, c.rows);
    }
}

// The head takes a named background colour as BGCOLOR. With the header colour set to Image but no
// image file, the head still has an empty CENTER pair.
TEST_F(PageWritersTest, StandardHeadAndItsReplacements) {
    Settings().PageBackgroundColour->SetText("Navy");
    Settings().TableHeaderColour->SetText("Image");
    Settings().TableHeadingImageFile->SetText("");
    std::string head;
    AppendPageHead(head, *program, PageKind::Other);
    EXPECT_NE(head.find(" BGCOLOR=\"Navy\">\r\n<CENTER>\r\n</CENTER>\r\n"), std::string::npos) << head;
    Settings().PageBackgroundColour->SetText("Image");
    Settings().PageBackgroundImageFile->SetText("paper.tile.jpeg");
    head.clear();
    // A background image file is renamed qlxpgbk plus everything from its first dot, so
    // "paper.tile.jpeg" becomes "qlxpgbk.tile.jpeg".
    AppendPageHead(head, *program, PageKind::Index);
    EXPECT_NE(head.find(" BACKGROUND=\"qlxpgbk.tile.jpeg\">\r\n"), std::string::npos) << head;
    program->HTMLForm->HTMLIndexPageHeaderOverride->SetChecked(true);
    program->HTMLForm->HTMLIndexPageHeader->SetText("<HTML><BODY>mine");
    head.clear();
    // With the override checked, the index head is the snippet itself, with the charset line put
    // in after <HTML>.
    AppendPageHead(head, *program, PageKind::Index);
    EXPECT_EQ(head, std::string("<HTML>") + CharsetLine + "<BODY>mine");
    Settings().TableBackgroundColour->SetText("None");
    std::string table;
    // A table background of None writes no BACKGROUND attribute, only the alignment, width,
    // border, padding and spacing.
    AppendTableOpening(table, *program, "77", true, true);
    EXPECT_EQ(table, "<CENTER><TABLE ALIGN=\"CENTER\" WIDTH=\"77\" BORDER=\"0\" CELLPADDING=\"3\" CELLSPACING=\"0\">\r\n");
    EXPECT_EQ(CommentLine(PublishDay), "<!Folivex from www.pelmarix.example v2.4 (Dec/08/2026 14:03:59)>\r\n");
}

// A header snippet declares no encoding of its own, or another: the page's charset line comes first, as
// early as the snippet allows.
TEST_F(PageWritersTest, EverySnippetHeadDeclaresTheCharsetFirst) {
    // The charset line goes right after the opening HEAD tag. If there is none, it goes after the
    // HTML tag, and if there is neither, at the very start. A HEAD inside a comment does not
    // count, and neither does a <header> tag. An existing META charset stays, but after the new
    // line.
    const std::string c = CharsetLine;
    // snippet, head written
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<HTML><HEAD><TITLE>My shop</TITLE></HEAD><BODY>", "<HTML><HEAD>" + c + "<TITLE>My shop</TITLE></HEAD><BODY>"},
        {"<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head profile=\"x\">\r\n<title>t</title></head><body>",
         "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head profile=\"x\">" + c + "\r\n<title>t</title></head><body>"},
        {"<html><body>mine", "<html>" + c + "<body>mine"},
        {"<BODY>mine", c + "<BODY>mine"},
        {"", c},
        {"<header>x</header>", c + "<header>x</header>"},
        {"<!-- <HEAD> --><HTML><HEAD>", c + "<!-- <HEAD> --><HTML><HEAD>"},
        {"<HEAD><META charset=\"iso-8859-1\"><TITLE>old</TITLE>",
         "<HEAD>" + c + "<META charset=\"iso-8859-1\"><TITLE>old</TITLE>"},
        {"<HTML><HEAD", "<HTML><HEAD>" + c},  // the tag left open is closed first
    };
    // SnippetHead is checked on its own here; the loop below checks it through both page kinds.
    for (const auto& [snippet, head] : cases) {
        SCOPED_TRACE(snippet);
        EXPECT_EQ(SnippetHead(snippet), head);
    }
    // Both kinds of page head with the override on.
    for (const auto& [box, memo, kind] :
         {std::tuple{program->HTMLForm->HTMLIndexPageHeaderOverride, program->HTMLForm->HTMLIndexPageHeader, PageKind::Index},
          std::tuple{program->HTMLForm->HTMLOtherPageHeaderOverride, program->HTMLForm->HTMLOtherPageHeader, PageKind::Other}}) {
        // Each kind of page reads its own override box and memo, so both pairs are set and checked
        // one after the other.
        box->SetChecked(true);
        memo->SetText("<HTML><HEAD><TITLE>My shop</TITLE></HEAD><BODY>");
        std::string head;
        AppendPageHead(head, *program, kind);
        EXPECT_EQ(head, "<HTML><HEAD>" + c + "<TITLE>My shop</TITLE></HEAD><BODY>");
    }
}

// Publisher file names are matched name by name. Capitals are allowed, but a longer extension, a
// letter where a number belongs, or any text before the qlx prefix is refused.
TEST(PublisherTest, OutputNamesAreRecognisedExactly) {
    for (const char* name : {"qlx_index.htm", "qlx_12_s.htm", "qlx_3_40.htm", "qlx_frm.htm", "qlx_frm7.htm",
                             "qlx_srch1.htm", "qlx_srche.htm", "qlx_srch4_2.htm", "qlxpgbk.jpeg", "qlxhdr.",
                             "qlxtabbk.gif", "qlxidx.png", "qlxff.gif", "qlx3_7_1.gif", "qlx3_7_4.img", "QLX_INDEX.HTM"})
        EXPECT_TRUE(IsPublisherOutputName(name)) << name;
    for (const char* name : {"qlxlast.cfg", "qlx.db", "qlx_index.html", "qlx_a_1.htm", "qlx3_7_5.gif", "qlxnotes.txt",
                             "qlxff.png", "qlx_srch3.htm", "xqlx_index.htm"})
        EXPECT_FALSE(IsPublisherOutputName(name)) << name;
}

// FlattenForScript turns angle brackets into \x3C and \x3E, so </script> and comment markers
// cannot close the script. Double quotes become \', backslashes are doubled, and CR LF pairs are
// dropped.
TEST(SearchScriptText, FlattenForScript) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain <b>text</b>", "plain \\x3Cb\\x3Etext\\x3C/b\\x3E"},
        {"<BODY class=\"x\">\r\n<P>", "\\x3CBODY class=\\'x\\'\\x3E\\x3CP\\x3E"},
        {"a\\b", "a\\\\b"},
        {"x</script>y", "x\\x3C/script\\x3Ey"},
        {"<!-- c -->", "\\x3C!-- c --\\x3E"},
        {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(FlattenForScript(in), out) << in;
}

// SearchEntryValue turns "(null)" into an empty string. "mailto:" with "::" becomes a link with
// its own text, and "file:" and lowercase "http:" values become links labelled with the whole
// value. Double quotes are escaped with a backslash, and UTF-8 bytes pass through unchanged.
TEST(SearchScriptText, EntryValues) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain Text", "Plain Text"},
        {"(null)", ""},
        {"mailto:sales::Write to us", "<A HREF=mailto:sales>Write to us</A>"},
        {"file:doc.pdf", "<A HREF=doc.pdf>file:doc.pdf</A>"},
        {"http://x.example/a", "<A HREF=http://x.example/a>http://x.example/a</A>"},
        {"Http://x", "Http://x"},
        {"She said \"hi\"", "She said \\\"hi\\\""},
        {"a</script>", "a\\x3C/script\\x3E"},
        {"<!--x", "\\x3C!--x"},
        {"caf\xc3\xa9", "caf\xc3\xa9"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(SearchEntryValue(in), out) << in;
}

}  // namespace
}  // namespace fv::testing
