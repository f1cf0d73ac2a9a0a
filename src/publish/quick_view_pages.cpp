// Pass 3: the quick-view page "qlx_<category>_s.htm" of each category with changed records (one without
// records says it has no entries) - one row per
// record with its number, a link to its detail page and the listed fields - and the data cells that the
// quick-view and detail pages share (plain values, links and cart buttons).
#include <cstdlib>

#include "program/program.h"
#include "publish/publish_progress_form.h"
#include "publish/cart_forms.h"
#include "publish/html_form.h"
#include "publish/cart_settings_form.h"
#include "publish/lang_form.h"
#include "publish/publish_helpers.h"
#include "publish/publish_progress_form.h"
#include "publish/publish_setup_form.h"
#include "publish/publisher.h"
#include "publish/script_escape.h"

namespace fv {

namespace {

// rfind starting at position 0 can only match at the very start, so this tests for a prefix
// without scanning the rest of the text.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A cell whose value is empty or a single space shows this instead. AppendDataCell binds a
// reference to it, so it has to outlive every call.
const std::string NonBreakingSpace = "&nbsp;";

// The field numbers of the quick-view list "1,2,3": each entry (at most three characters) read as a
// decimal number; entries that do not name field 1 to 20 are skipped.
std::vector<int> QuickViewFieldList(const std::string& text) {
    std::vector<int> fields;
    std::size_t start = 0;
    // Using "<=" reads one more entry after a trailing comma. Empty text gives one empty entry,
    // which atoi turns into 0 and which is then skipped. For "2,,15" the entries are "2", "" and
    // "15", and the result is {2, 15}.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        // Only the first three characters of an entry are read. "1234" becomes "123", which is out
        // of range and is dropped.
        const std::string entry = text.substr(start, std::min<std::size_t>(comma - start, 3));
        const int n = std::atoi(entry.c_str());
        if (n >= 1 && n <= FieldCount) fields.push_back(n);
        start = comma + 1;
    }
    return fields;
}

}  // namespace

// The font and style tags are built once here, so that every row's cell for this field can reuse
// them.
Publisher::CellFont::CellFont(const PublishFont& font)
    : Open(FontOpen(font)), StyleOpen(StyleOpenTags(font.Style)), StyleClose(StyleCloseTags(font.Style)) {}

void Publisher::AppendDataCell(std::string& page, const std::string& hAttr, const std::string& vAttr,
                               const CellFont& font, const std::string& value, bool endsRow) {
    const std::string& v = (value.empty() || value == " ") ? NonBreakingSpace : value;
    const std::string& open = font.StyleOpen;
    const std::string& close = font.StyleClose;
    page += "<TD";
    page += hAttr;
    page += vAttr;
    page += '>';
    page += font.Open;
    // The link prefixes are matched case-sensitively. For "file:" the five prefix characters are
    // cut off before LinkTarget is called; mail and web values go through LinkTarget and then
    // WebLinkTarget.
    const bool mail = StartsWith(v, "mailto:"), file = StartsWith(v, "file:");
    const bool web = StartsWith(v, "ftp") || StartsWith(v, "www") || StartsWith(v, "http");
    if (mail || file || web) {
        const std::string target = file ? LinkTarget(v.substr(5)) : WebLinkTarget(LinkTarget(v));
        page += "\r\n<A HREF=\"" + EscapeForAttribute(target) + "\">\r\n" + open + ClosedHTML(LinkDisplayText(v)) + close +
                "</A></FONT></TD>\r\n";
    } else if (StartsWith(v, "karvo:")) {
        // A "karvo:" value is replaced by the cart form markup that KarvoFormHTML builds from it.
        page += "\r\n" + open + KarvoFormHTML(P, v) + close + "</FONT></TD>\r\n";
    } else {
        page += open;
        page += ClosedHTML(v);
        page += close;
        page += endsRow ? "</FONT></TD></TR>\r\n" : "</FONT></TD>\r\n";
    }
}

std::string Publisher::QuickViewPage(int category) {
    const PublishFont& instruction = P.InstructionFont;
    const std::string iOpen = StyleOpenTags(instruction.Style), iClose = StyleCloseTags(instruction.Style);
    const std::string h = HorizontalAttribute(setup_.QUICKHAlign->Text());
    const std::string v = VerticalAttribute(setup_.QUICKVAlign->Text());
    const std::vector<int> fields = QuickViewFieldList(setup_.QuickViewFields->Text());
    // There are two leading columns, the row number and the detail-page button, and then one
    // column per listed field. The list "3,7" gives 4 columns, which the COLSPAN rows below use.
    const std::string columns = std::to_string(fields.size() + 2);
    // Category indexes start at 0 but file names start at 1. Category 0 links its rows to
    // "qlx_1_<row>.htm", which matches the "qlx_1_s.htm" name used in QuickViewPass.
    const std::string number = std::to_string(category + 1);
    const THTMLForm& html = *P.HTMLForm;

    std::string page = CommentLine(now_());
    AppendPageHead(page, P, PageKind::Other);
    AppendTableOpening(page, P, setup_.QuickViewPageTableWidth->Text(), true, true);

    // The first row only sets column widths: two 1% cells, then one cell per field.
    page += "<TR><TD WIDTH=\"1%\">&nbsp;</TD><TD WIDTH=\"1%\">&nbsp;</TD>";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Ten width boxes: a further column gets a cell without a width.
        if (i < setup_.QuickViewPageColumnWidth.size())
            page += "<TD WIDTH=\"" + EscapeForAttribute(setup_.QuickViewPageColumnWidth[i]->Text()) + "%\">&nbsp;</TD>";
        else
            page += "<TD>&nbsp;</TD>";
    }
    page += "</TR>\r\n";

    page += "<TR><TD COLSPAN=\"" + columns + "\">" + FontOpen(instruction) + iOpen +
            ClosedHTML(P.LangForm->Real("quickview2")->Text()) + "&nbsp;&nbsp;&nbsp;" +
            ClosedHTML(categories_[std::size_t(category)]) + iClose +
            "</FONT>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<A HREF=\"qlx_index.htm\"><IMG SRC=\"qlxu.gif\"" +
            attributes_.ButtonSize + "></A>" + FontOpen(instruction) + iOpen + "&nbsp;- " +
            ClosedHTML(P.LangForm->Real("changecategory")->Text()) + iClose + "</FONT></TD></TR>\r\n";

    page += "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD>\r\n";
    // A field with an empty label still gets a cell, so the label row stays aligned with the data
    // columns.
    for (int n : fields) {
        const std::string& label = main_.FieldLabel(n);
        if (label.empty())
            page += "<TD>&nbsp;</TD>";
        else
            page += "<TD" + h + v + ">" + FontElement(P.LabelFont, label) + "</TD>";
    }
    page += "</TR>\r\n";

    std::vector<CellFont> fonts;
    // FieldFonts is indexed from 0 while field numbers start at 1. The fonts line up one to one
    // with the fields.
    for (int n : fields) fonts.emplace_back(P.FieldFonts[std::size_t(n - 1)]);
    // Toggle is reset before the first row, so the colour alternation does not carry over from the
    // page built before this one.
    rows_.Toggle = false;
    int row = 0;
    for (int r = 0; r < P.RecordCount; ++r) {
        // The product is taken in 64 bits so that r*100 cannot overflow int. With 400 records and
        // r = 200 the bar shows 50. If there are no records the loop never runs, so there is no
        // division by zero.
        MoveBar(int(std::int64_t(r) * 100 / P.RecordCount));
        if (recordCategory_[std::size_t(r)] != category) continue;
        const DatabaseRecord& record = P.RecordTable[std::size_t(r)];
        // row counts only this category's records, in table order. The third matching record is
        // numbered 3 and links to "qlx_<n>_3.htm".
        const std::string rowNumber = std::to_string(++row);
        rows_.NextRow(setup_.Alt1TableBackgroundColour->Text(), setup_.Alt2TableBackgroundColour->Text());
        page += "<TR" + rows_.Attribute + "><TD" + v + h + ">" + FontOpen(instruction) + iOpen + rowNumber + iClose +
                "</FONT></TD><TD" + v + h + "><A HREF=\"qlx_" + number + "_" + rowNumber +
                ".htm\"><IMG SRC=\"qlxf.gif\"" + attributes_.ButtonSize + "></A></TD>\r\n";
        for (std::size_t k = 0; k < fields.size(); ++k)
            AppendDataCell(page, h, v, fonts[k], record.Field[std::size_t(fields[k] - 1)], false);
        page += "</TR>";
    }
    // A category without records says so, in the words of the index page's count.
    if (row == 0)
        page += "<TR><TD COLSPAN=\"" + columns + "\">" + FontOpen(instruction) + iOpen + "&nbsp;&nbsp;0&nbsp;" +
                ClosedHTML(P.LangForm->Real("entries")->Text()) + iClose + "</FONT></TD></TR>";

    if (P.KarvoForm->KarvoQuickViewCheckout->Checked())
        page += "<TR><TD COLSPAN=\"" + columns + "\"><CENTER>" + KarvoFormHTML(P, "karvo:checkout") +
                "</CENTER></TD></TR>";
    // Passing Piece::Snippet keeps a table or text style that the footer leaves open, but still
    // closes links, forms, list boxes and comments.
    if (html.HTMLTableFooterOverride->Checked())
        page += ClosedHTML(html.HTMLTableFooter->Text(), Piece::Snippet);
    else
        page += "<TR><TD COLSPAN=\"" + columns + "\">&nbsp;</TD></TR>";
    AppendPageEnd(page, P, PageKind::Other);
    return page;
}

Publisher::Outcome Publisher::QuickViewPass() {
    P.App.Beep(BeepKind::Default);
    BeginStage("Publishing - Pass 3 of 5 (Quick View)...");
    // There is one input value per category. It is passed to Lookup and Record, so a later pass
    // can tell whether the page's inputs have changed.
    const std::vector<std::uint64_t> inputs = QuickViewInputs();
    for (int i = 0; i < categoryCount_; ++i) {
        // Messages are pumped before the cancel flag is read, so a cancel click made during the
        // previous page's build is seen here.
        P.App.ProcessMessages();
        if (P.PublishCancelled) return Outcome::Cancelled;
        if (!categoryFirst_[std::size_t(i)]) continue;
        const std::string name = "qlx_" + std::to_string(i + 1) + "_s.htm";
        const bool changed = categoryChanged_[std::size_t(i)] != 0;
        // An unchanged category whose recorded inputs still match is skipped without its page
        // being built.
        if (!changed && out_->Lookup(name, inputs[std::size_t(i)]) == PublishOutput::Recorded::Kept) continue;
        // A category without changed records still gets its page again when the page has changed (a record
        // that went or moved elsewhere in the table renumbers the rows).
        const std::string page = QuickViewPage(i);
        // If the rebuilt page matches the stored body, the existing file is kept and only the
        // inputs are recorded again. Otherwise the page is written and recorded together with its
        // size.
        if (!changed && out_->HoldsPageBody(name, page)) {
            out_->Keep(name);
            out_->Record(name, inputs[std::size_t(i)]);
        } else {
            // A failed write ends the whole pass; no later category is published.
            if (!WritePage(name, page)) return Stop("Unable to Publish QuickView Page");
            out_->Record(name, inputs[std::size_t(i)], page.size());
        }
    }
    return Outcome::Done;
}

}  // namespace fv
