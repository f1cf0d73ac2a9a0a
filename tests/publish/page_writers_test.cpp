// The page writers' pieces in published pages: the quick-view columns (also past ten) and the data cells of
// every kind.
#include "publish/cart_forms.h"
#include "publish_fixture.h"

namespace fv::testing {
namespace {

class PageWritersTest : public PublishFixture {};

TEST_F(PageWritersTest, QuickViewColumnsSkipBadEntriesAndGoPastTen) {
    Main().CategoryList = {"A"};
    Add("A", {"one", "two", "three"});
    struct Case {
        std::string list;
        int columns;
        int widthCells;  // cells of the width row after the two narrow ones
    };
    for (const Case& c : std::vector<Case>{{"3,,25,3", 4, 2}, {"1,2,3,4,5,6,7,8,9,10,11,12", 14, 12}, {"0, 2,abc", 3, 1}}) {
        SCOPED_TRACE(c.list);
        Settings().QuickViewFields->SetText(c.list);
        Publish();
        const std::string page = Page("qlx_1_s.htm");
        EXPECT_NE(page.find("<TD COLSPAN=\"" + std::to_string(c.columns) + "\">"), std::string::npos);
        const std::size_t start = page.find("<TR><TD WIDTH=\"1%\">&nbsp;</TD><TD WIDTH=\"1%\">&nbsp;</TD>");
        const std::size_t end = page.find("</TR>\r\n", start);
        ASSERT_NE(start, std::string::npos);
        const std::string widthRow = page.substr(start, end - start);
        int cells = -2;
        for (std::size_t i = widthRow.find("<TD"); i != std::string::npos; i = widthRow.find("<TD", i + 1)) ++cells;
        EXPECT_EQ(cells, c.widthCells);
        EXPECT_EQ(widthRow.find("<TD WIDTH=<"), std::string::npos);
        // Past the ten width boxes a column's cell has no width.
        const bool pastTen = c.widthCells > 10;
        EXPECT_EQ(widthRow.size() >= 30 && widthRow.substr(widthRow.size() - 30) == "<TD>&nbsp;</TD><TD>&nbsp;</TD>", pastTen);
    }
}

struct CellCase {
    std::string value, cell;
};

TEST_F(PageWritersTest, DataCellsOfEveryKind) {
    Settings().QUICKHAlign->SetText("none");
    Settings().QUICKVAlign->SetText("none");
    Settings().QuickViewFields->SetText("1");
    program->FieldFonts[0] = PublishFont{"Red", "Arial", "2", "Bold"};
    const std::string font = "<TD  ><FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"Red\">";
    const std::vector<CellCase> cases = {
        {"plain", font + "<B>plain</B></FONT></TD>\r\n"},
        {"", font + "<B>&nbsp;</B></FONT></TD>\r\n"},
        {" ", font + "<B>&nbsp;</B></FONT></TD>\r\n"},
        {"mailto:sales", font + "\r\n<A HREF=\"mailto:sales\">\r\n<B>mailto:sales</B></A></FONT></TD>\r\n"},
        {"file:qlxdoc.htm::Our brochure", font + "\r\n<A HREF=\"qlxdoc.htm\">\r\n<B>Our brochure</B></A></FONT></TD>\r\n"},
        {"file:qlxdoc.htm", font + "\r\n<A HREF=\"qlxdoc.htm\">\r\n<B>file:qlxdoc.htm</B></A></FONT></TD>\r\n"},
        // A value starting "www" names a web site: the link leads there, not to a file beside the page.
        {"www.example.com", font + "\r\n<A HREF=\"http://www.example.com\">\r\n<B>www.example.com</B></A></FONT></TD>\r\n"},
        {"www.example.com/shop::Shop", font + "\r\n<A HREF=\"http://www.example.com/shop\">\r\n<B>Shop</B></A></FONT></TD>\r\n"},
        {"http://www.example.com", font + "\r\n<A HREF=\"http://www.example.com\">\r\n<B>http://www.example.com</B></A></FONT></TD>\r\n"},
        // HTML in a value stays HTML, but what it leaves open is closed in its own cell; a quote in a link
        // cannot end the link's address.
        {"<I>slanted</I>", font + "<B><I>slanted</I></B></FONT></TD>\r\n"},
        {"a <!-- b", font + "<B>a <!-- b--></B></FONT></TD>\r\n"},
        {"<SCRIPT", font + "<B><SCRIPT></script></B></FONT></TD>\r\n"},
        {"http://x.com/\"a\"::<textarea>", font + "\r\n<A HREF=\"http://x.com/&quot;a&quot;\">\r\n<B><textarea></textarea></B></A></FONT></TD>\r\n"},
        {"ftp.example.com::Files", font + "\r\n<A HREF=\"ftp.example.com\">\r\n<B>Files</B></A></FONT></TD>\r\n"},
        {"karvo:9", font + "\r\n<B>" + KarvoFormHTML(*program, "karvo:9") + "</B></FONT></TD>\r\n"},
        {"Mailto:x", font + "<B>Mailto:x</B></FONT></TD>\r\n"},
    };
    Main().CategoryList = {"A"};
    Add("A", {""});
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.value);
        program->RecordTable[0].Field[0] = c.value;
        program->RecordTable[0].NeedsPublishing = 1;
        Publish();
        const std::string page = Page("qlx_1_s.htm");
        const std::size_t row = page.find("<IMG SRC=\"qlxf.gif\"");
        ASSERT_NE(row, std::string::npos);
        const std::size_t cell = page.find("\r\n", row) + 2;
        EXPECT_EQ(page.substr(cell, c.cell.size()), c.cell);
        EXPECT_EQ(page.substr(cell + c.cell.size(), 5), "</TR>");
    }
}

// Category names, labels and language texts are HTML, as the user wrote them, but what one leaves open is
// closed where it ends: a bold text in a category name, and a table in a label or a language text that
// stands inside a link.
TEST_F(PageWritersTest, TextsThatLeaveElementsOpenAreClosedWhereTheyEnd) {
    Main().CategoryList = {"Empty & <B>", "Full"};
    Add("Full", {"one"});
    Main().Labels[0] = "Name <table><tr><td>";
    program->LangForm->Real("detailview")->SetText("Detail <table><tr><td>View");
    Publish();
    const std::string index = Page("qlx_index.htm");
    EXPECT_NE(index.find("Empty&nbsp;&&nbsp;<B></b>"), std::string::npos) << index;
    EXPECT_NE(index.find("<td>View</table>"), std::string::npos) << index;
    EXPECT_EQ(index.find("<td>View</FONT>"), std::string::npos) << index;
    EXPECT_NE(Page("qlx_1_s.htm").find("Empty & <B></b>"), std::string::npos) << Page("qlx_1_s.htm");
    EXPECT_NE(Page("qlx_2_1.htm").find("<td></table>"), std::string::npos) << Page("qlx_2_1.htm");
}

}  // namespace
}  // namespace fv::testing
