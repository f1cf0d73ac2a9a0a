// The search result page: the empty page "qlx_srche.htm" that every main frame starts with, and the script
// functions that write the same layout with one row per result after a search.
#include <algorithm>

#include "platform/gfx/colour_names.h"
#include "program/program.h"
#include "publish/html_form.h"
#include "publish/cart_settings_form.h"
#include "publish/lang_form.h"
#include "publish/page_frame.h"
#include "publish/publish_helpers.h"
#include "publish/publish_setup_form.h"
#include "publish/search_pages.h"
#include "publish/script_escape.h"
#include "publish/search_setup_form.h"
#include "publish/web_sites.h"
#include "records/database_names.h"

namespace fv {

namespace {

// Produces the search result page in two forms that must keep the same layout. EmptyResultPage
// writes the HTML of qlx_srche.htm directly. AppendResultPageFunctions emits script functions that
// use document.write to produce the same header, width row, title row and label row, then one row
// per found record, then the trailer. Each result row has a number cell and a button cell before
// one cell per view list item, which is why every COLSPAN is ViewColumns + 2. Attr escapes text
// first for an HTML attribute and then for a double-quoted script string, and each Write line
// wraps its text in document.write.
std::string ImageExtension(const std::string& file) { return FileExtension(FileNamePart(file)); }

// One script line writing a text into the result page; the text is already fit for a script string. The
// result frame runs the search itself and writes into its own document.
std::string Write(const std::string& text) { return " document.write (\"" + text + "\");\r\n"; }

// A text as the value of a double-quoted attribute inside a script string.
std::string Attr(const std::string& text) { return ScriptText(EscapeForAttribute(text)); }

// A font element inside a script string.
std::string ScriptFontElement(const PublishFont& font, const std::string& text) {
    // Attribute quotes are written as \\\" so the finished script string holds \" and
    // document.write outputs plain double quotes. The style tags are added around the escaped text
    // without script escaping.
    return "<FONT FACE=\\\"" + Attr(font.Face) + "\\\" SIZE=\\\"" + Attr(font.Size) + "\\\" COLOR=\\\"" +
           Attr(ColourToHTML(font.Colour)) + "\\\">" + StyleOpenTags(font.Style) + ScriptText(ClosedHTML(text)) +
           StyleCloseTags(font.Style) + "</FONT>";
}

const std::string& FieldLabel(const Program& p, int n) { return p.Main->FieldLabel(n); }

// Fields are numbered from 1 to FieldCount; view list items outside that range become empty cells.
bool IsField(int n) { return n >= 1 && n <= FieldCount; }

// The cart service's address for a script string: every "/" written "\/".
std::string ScriptCartAddress(const std::string& path) {
    std::string out;
    // ScriptText may already have turned a slash into "\/". A slash that follows a backslash is
    // taken as that and left alone, and every other slash gets one, so "a/b" becomes "a\/b".
    for (char c : ScriptText(std::string(CartServiceWebSite) + path)) {
        if (c == '/' && !out.empty() && out.back() == '\\') {
            out += c;  // already "\/"
            continue;
        }
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

std::string WidthCells(const Program& p, const SearchFieldSets& fields, bool script) {
    std::string cells;
    // Width cells stop at ten: with twelve view columns only the first ten column width settings
    // are written. The two 1% cells before them are added by the callers.
    const int widths = std::min(fields.ViewColumns, 10);
    for (int k = 0; k < widths; ++k) {
        const std::string& width = p.SearchSetup->SearchViewPageColumnWidth[std::size_t(k)]->Text();
        // script selects quoting for a document.write string (\\\" and Attr) or for plain HTML.
        cells += script ? "<TD WIDTH=\\\"" + Attr(width) + "%\\\">&nbsp;</TD>"
                        : "<TD WIDTH=\"" + EscapeForAttribute(width) + "%\">&nbsp;</TD>";
    }
    return cells;
}

}  // namespace

std::string ScriptText(std::string_view text) { return ScriptStringText(text); }

std::string FlattenForScript(std::string_view snippet) {
    std::string flat;
    flat.reserve(snippet.size());
    for (char c : snippet) {
        // A document.write string cannot span lines, so line breaks are dropped. Turning double
        // quotes into single ones keeps attribute quoting without escapes, so <a href="x"> becomes
        // <a href='x'>.
        if (c == '\r' || c == '\n') continue;
        flat += c == '"' ? '\'' : c;
    }
    // The snippet is written into a page with the result rows after it: nothing it leaves open may hide them.
    return ScriptText(ClosedHTML(flat));
}

std::string EmptyResultPage(Program& p, const SearchFieldSets& fields, const SearchCellAlignment& alignment,
                            std::time_t when) {
    const THTMLForm& html = *p.HTMLForm;
    const TPublishSetupForm& setup = *p.PublishSetupForm;
    std::string page = CommentLine(when);
    // The header override replaces the whole page head, BODY included. Otherwise the standard
    // head, body colours and table heading (image or text) are built here, and WriteHeaderOfPage
    // repeats the same choices in script.
    if (html.HTMLOtherPageHeaderOverride->Checked()) {
        page += SnippetHead(html.HTMLOtherPageHeader->Text());
    } else {
        page += "<HTML><HEAD>";
        page += CharsetLine;
        page += "<TITLE>Folivex</TITLE>\r\n</HEAD>";
        const std::string text = EscapeForAttribute(ColourToHTML(p.InstructionFont.Colour));
        page += "<BODY TEXT=\"" + text + "\" ALINK=\"" + text + "\" VLINK=\"" + text + "\" LINK=\"" + text + "\"";
        // As in SearchBodyTag, "Image" selects qlxpgbk with the chosen file's extension; here each
        // value is also attribute-escaped.
        if (setup.PageBackgroundColour->Text() == "Image")
            page += " BACKGROUND=\"qlxpgbk." + EscapeForAttribute(ImageExtension(setup.PageBackgroundImageFile->Text())) + "\">";
        else
            page += " BGCOLOR=\"" + EscapeForAttribute(ColourToHTML(setup.PageBackgroundColour->Text())) + "\">";
        page += "<CENTER>";
        if (setup.TableHeaderColour->Text() == "Image") {
            // When the heading is set to an image but no file is chosen, no heading is written.
            if (!setup.TableHeadingImageFile->Text().empty())
                page += "<IMG SRC=\"qlxhdr." + EscapeForAttribute(ImageExtension(setup.TableHeadingImageFile->Text())) + "\">";
        } else {
            page += FontElement(p.HeaderFont, setup.TableHeader->Text());
        }
        page += "</CENTER>\r\n";
    }
    if (html.HTMLTableHeaderOverride->Checked()) {
        page += ClosedHTML(html.HTMLTableHeader->Text(), Piece::Snippet);
    } else {
        page += "<CENTER><TABLE ALIGN=\"CENTER\" WIDTH=\"" + EscapeForAttribute(p.SearchSetup->SearchViewPageTableWidth->Text()) +
                "\" BORDER=\"0\" CELLPADDING=\"3\" CELLSPACING=\"0\"";
        const std::string& background = setup.TableBackgroundColour->Text();
        // The table background takes three forms: "Image" for qlxtabbk with the image file's
        // extension, "None" for no attribute, and anything else as a colour.
        if (background == "Image")
            page += " BACKGROUND=\"qlxtabbk." + EscapeForAttribute(ImageExtension(setup.TableBackgroundImageFile->Text())) + "\">";
        else if (background != "None")
            page += " BGCOLOR=\"" + EscapeForAttribute(ColourToHTML(background)) + "\">";
        else
            page += ">\r\n";
    }
    page += "\r\n";

    // The width row fixes the column widths: two 1% cells for the row number and the record
    // button, then the configured widths.
    page += "<TR><TD WIDTH=\"1%\">&nbsp;</TD><TD WIDTH=\"1%\">&nbsp;</TD>" + WidthCells(p, fields, false) + "</TR>\r\n";
    // The title spans the two leading cells plus every listed field, so with 3 view columns
    // COLSPAN is 5.
    page += "<TR><TD COLSPAN=\"" + std::to_string(fields.ViewColumns + 2) + "\">" +
            FontElement(p.InstructionFont, p.LangForm->Real("SrchResults")->Text()) + "</TD></TR>";
    page += "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD>\r\n";
    // There is one heading cell per view list item, in list order and with repeats, matching the
    // cells DisplayVector writes for each result. An unlabelled or out-of-range item gets an empty
    // cell.
    for (int n : fields.ViewItems) {
        if (IsField(n) && !FieldLabel(p, n).empty())
            page += "<TD" + alignment.PlainV + alignment.PlainH + ">" + FontElement(p.LabelFont, ContainedHTML(FieldLabel(p, n))) +
                    "</TD>\r\n";
        else
            page += "<TD>&nbsp;</TD>\r\n";
    }
    page += "</TR>\r\n";

    // Footer overrides go through ClosedHTML, so anything they leave open cannot swallow the
    // closing tags that follow.
    if (html.HTMLTableFooterOverride->Checked()) page += ClosedHTML(html.HTMLTableFooter->Text(), Piece::Snippet);
    page += "</TABLE></CENTER>\r\n";
    if (html.HTMLOtherPageFooterOverride->Checked()) page += ClosedHTML(html.HTMLOtherPageFooter->Text(), Piece::Snippet);
    page += "</BODY>\r\n</HTML>\r\n";
    return page;
}

void AppendResultPageFunctions(std::string& page, Program& p, const SearchFieldSets& fields,
                               const SearchCellAlignment& alignment, const std::string& scriptButtonSize) {
    const TKarvoForm& cart = *p.KarvoForm;
    const THTMLForm& html = *p.HTMLForm;
    const TPublishSetupForm& setup = *p.PublishSetupForm;
    const std::string& h = alignment.ScriptH;
    const std::string& v = alignment.ScriptV;
    const std::string user = Attr(cart.KarvoUserNumber->Text());
    const std::string site = Attr(cart.KarvoWebSiteNumber->Text());
    const std::string font = "<FONT FACE=ARIAL,HELVETICA SIZE=2 COLOR=black>";

    // DisplayVector calls this at run time with the product number. AttrText, defined on the
    // script page, escapes that number for the hidden input's value.
    page += "function DisplayKarvoBuy (prod)\r\n{\r\n";
    // The cart user and web site numbers are fixed at publish time; the product number is the only
    // run-time value in the form.
    page += Write("<FORM action=\\\"" + ScriptCartAddress("/cgi-bin/addproduct.karvo") + "\\\" method=POST>");
    page += Write("<INPUT type=hidden name=karvo_usercode value=\\\"" + user + "\\\">");
    page += Write("<INPUT type=hidden name=karvo_productnr value=\\\"\"+ AttrText(prod) +\"\\\">");
    page += Write("<INPUT type=hidden name=karvo_websitenr value=\\\"" + site + "\\\">");
    page += Write(font);
    page += Write("<TABLE><TR><TD valign=top><INPUT type=text size=3 maxlength=3 name=karvo_quantity value=1>");
    page += Write("</TD><TD valign=top><INPUT type=image src=\\\"" + Attr(cart.KarvoOrderGif->Text()) +
                  "\\\" border=0 width=120 height=18 name=submit>");
    page += Write("</TD></TR></TABLE></FONT></FORM>");
    page += "}\r\n\r\n";

    page += "function DisplayKarvoCheckout ()\r\n{\r\n";
    page += Write("<FORM action=\\\"" + ScriptCartAddress("/cgi-bin/checkout.karvo") + "\\\" method=POST>");
    page += Write("<INPUT type=hidden name=karvo_usercode value=\\\"" + user + "\\\">");
    page += Write("<INPUT type=hidden name=karvo_websitenr value=\\\"" + site + "\\\">");
    page += Write(font);
    page += Write("<TABLE><TR><TD valign=top><INPUT type=image src=\\\"" + Attr(cart.KarvoCheckoutGif->Text()) +
                  "\\\" border=0 width=120 height=18 name=submit>");
    page += Write("</TD></TR></TABLE></FONT></FORM>");
    page += "}\r\n\r\n";

    // e is an index into the page's arrays. Its number cell shows e+1 in the instruction font
    // (infa, insi, inco), and its button links to qlx_ plus f[e], so the third record of category
    // 2 links to "qlx_2_3.htm".
    page += "function DisplayVector (e)\r\n{\r\n";
    page += " document.write (\"<TR><TD" + v + h +
            "><FONT FACE=\\\"\"+infa+\"\\\" SIZE=\\\"\"+insi+\"\\\" COLOR=\\\"\"+inco+\"\\\">\"+(e+1)\r\n";
    page += "+\"</FONT></TD><TD" + v + h + "><A HREF=\\\"qlx_\"+f[e]+\".htm\\\"><IMG SRC=\\\"qlxf.gif\\\"" +
            scriptButtonSize + "></A></TD>\\r\");\r\n";
    page += "  var s;\r\n  var idx;\r\n";
    for (int n : fields.ViewItems) {
        if (!IsField(n)) {
            // Not a field: an empty cell keeps the row in step with the heading row.
            page += Write("<TD" + v + h + ">&nbsp;</TD>\\r");
            continue;
        }
        // The font variables c<n>fa, c<n>si and c<n>co exist on the script page only for viewed
        // fields, and only viewed fields reach this point.
        const std::string c = "c" + std::to_string(n);
        const std::string cell = "<TD" + v + h + "><FONT FACE=\\\"\"+" + c + "fa+\"\\\" SIZE=\\\"\"+" + c +
                                 "si+\"\\\" COLOR=\\\"\"+" + c + "co+\"\\\">";
        // An empty value becomes &nbsp; so the cell is still drawn.
        page += "  s=" + c + "[e]; if (s.length==0) s=\"&nbsp;\";\r\n";
        // A value containing "karvo:" is shown as a buy form for the text after that six-character
        // prefix, so "karvo:123" orders product 123. Any other value goes through ContainedHTML.
        page += "  idx = s.indexOf('karvo:');\r\n";
        page += "  if (idx!=-1) {\r\n";
        page += Write(cell);
        page += "    DisplayKarvoBuy(s.substring(idx+6,s.length));\r\n";
        page += "    document.write (\"</FONT></TD>\\r\");\r\n";
        page += "  } else\r\n";
        page += Write(cell + "\"+ContainedHTML(s)+\"</FONT></TD>\\r");
    }
    page += "  document.write (\"</TR>\\r\");\r\n";
    page += "}\r\n\r\n";

    // Writes one row for each index in vector, in the order SearchArray found them.
    page += "function ShowEntries (vector)\r\n{\r\n  var i=0;\r\n  n=vector.length;\r\n  while (i<n) {\r\n"
            "      DisplayVector(vector[i]);\r\n      i++;\r\n  }\r\n}\r\n\r\n";

    // WriteHeaderOfPage repeats EmptyResultPage up to and including the label row, in the same
    // order, so a change to one needs the same change in the other.
    page += "function WriteHeaderOfPage()\r\n{\r\n";
    if (html.HTMLOtherPageHeaderOverride->Checked()) {
        // The override snippet is flattened because it must fit in a single document.write string.
        page += Write(FlattenForScript(html.HTMLOtherPageHeader->Text()));
    } else {
        page += Write("<HTML>\\r") + Write("<HEAD>\\r") + Write("<TITLE>Folivex</TITLE>\\r") + Write("</HEAD>\\r");
        const std::string text = Attr(ColourToHTML(p.InstructionFont.Colour));
        std::string body = "<BODY TEXT=\\\"" + text + "\\\" ALINK=\\\"" + text + "\\\" VLINK=\\\"" + text +
                           "\\\" LINK=\\\"" + text + "\\\"";
        if (setup.PageBackgroundColour->Text() == "Image")
            body += " BACKGROUND=\\\"qlxpgbk." + Attr(ImageExtension(setup.PageBackgroundImageFile->Text())) +
                    "\\\">\\r";
        else
            body += " BGCOLOR=\\\"" + Attr(ColourToHTML(setup.PageBackgroundColour->Text())) + "\\\">\\r";
        page += Write(body);
        page += Write("<CENTER>\\r");
        if (setup.TableHeaderColour->Text() == "Image") {
            if (!setup.TableHeadingImageFile->Text().empty())
                page += Write("<IMG SRC=\\\"qlxhdr." + Attr(ImageExtension(setup.TableHeadingImageFile->Text())) +
                              "\\\">\\r");
        } else {
            page += Write(ScriptFontElement(p.HeaderFont, setup.TableHeader->Text()) + "\\r");
        }
        page += Write("</CENTER>\\r");
    }
    if (html.HTMLTableHeaderOverride->Checked()) {
        page += Write(FlattenForScript(html.HTMLTableHeader->Text()));
    } else {
        std::string table = "\\r<CENTER><TABLE ALIGN=\\\"CENTER\\\" WIDTH=\\\"" +
                            Attr(p.SearchSetup->SearchViewPageTableWidth->Text()) +
                            "\\\" BORDER=\\\"0\\\" CELLPADDING=\\\"3\\\" CELLSPACING=\\\"0\\\"";
        const std::string& background = setup.TableBackgroundColour->Text();
        if (background == "Image")
            table += " BACKGROUND=\\\"qlxtabbk." + Attr(ImageExtension(setup.TableBackgroundImageFile->Text())) +
                     "\\\">\\r";
        else if (background != "None")
            table += " BGCOLOR=\\\"" + Attr(ColourToHTML(background)) + "\\\">\\r";
        else
            table += ">\\r";
        page += Write(table);
    }
    page += "\r\n" + Write("<TR><TD WIDTH=\\\"1%\\\">&nbsp;</TD><TD WIDTH=\\\"1%\\\">&nbsp;</TD>" +
                           WidthCells(p, fields, true) + "</TR>\\r") +
            "\r\n";
    page += Write("<TR><TD COLSPAN=\\\"" + std::to_string(fields.ViewColumns + 2) + "\\\">" +
                  ScriptFontElement(p.InstructionFont, p.LangForm->Real("SrchResults")->Text()) + "</TD></TR>\\r");
    page += Write("<TR><TD>&nbsp;</TD><TD>&nbsp;</TD>");
    for (int n : fields.ViewItems) {
        if (IsField(n) && !FieldLabel(p, n).empty())
            page += Write("<TD" + h + v + ">" + ScriptFontElement(p.LabelFont, ContainedHTML(FieldLabel(p, n))) + "</TD>");
        else
            page += Write("<TD>&nbsp;</TD>");
    }
    page += Write("</TR>\\r");
    page += "}\r\n\r\n";

    // Closes what WriteHeaderOfPage opened: a blank spacer row, the table footer override, the
    // optional checkout form, then the table, the page footer and the document.
    page += "function WriteTrailer()\r\n{\r\n";
    page += Write("<TR><TD>&nbsp;</TD><TD COLSPAN=\\\"" + std::to_string(fields.ViewColumns + 2) + "\\\">&nbsp;</TD>\\r");
    page += Write("</TR>\\r");
    if (html.HTMLTableFooterOverride->Checked()) page += Write(FlattenForScript(html.HTMLTableFooter->Text()));
    // With quick-view checkout on, a checkout button form is written after the result rows, before
    // the result table is closed.
    if (cart.KarvoQuickViewCheckout->Checked())
        page += "document.write (\"<CENTER><TABLE><TR><TD>\");\r\nDisplayKarvoCheckout();\r\n"
                "document.write (\"</TD></TR></TABLE></CENTER>\");\r\n";
    page += Write("</TABLE>\\r") + Write("</CENTER>\\r");
    if (html.HTMLOtherPageFooterOverride->Checked()) page += Write(FlattenForScript(html.HTMLOtherPageFooter->Text()));
    page += Write("</BODY>\\r") + Write("</HTML>\\r");
    page += "}\r\n\r\n";
}

}  // namespace fv
