// Pass 4: the search engines - one for the whole site or one per category, each a frameset, a search form
// page and a search script page - and the empty result page that every main frame starts with.
#include <unordered_map>

#include "platform/fs/files.h"
#include "platform/gfx/colour_names.h"
#include "program/program.h"
#include "publish/html_form.h"
#include "publish/input_hash.h"
#include "publish/lang_form.h"
#include "publish/page_frame.h"
#include "publish/publish_helpers.h"
#include "publish/publish_progress_form.h"
#include "publish/publish_setup_form.h"
#include "publish/publisher.h"
#include "publish/search_pages.h"
#include "publish/script_escape.h"
#include "publish/search_setup_form.h"
#include "records/database_names.h"

namespace fv {

namespace {

// Writes the search engine pages through the publish output, skipping any page whose input hash
// matches what the last whole run recorded for it. PublishSearchEngine first gathers the records
// of each counted category in one sweep of the record table. For each engine it then writes a
// frameset and a search form page, and builds the search script page from the entries of its
// category (or of all categories) while moving the progress bar and polling for cancel. Last it
// writes the shared empty result page. FramesetPage and SearchFormPage only return text; every
// write and every failure report goes through lambdas that share the output, the input hash and
// the application.
std::string FramesetPage(Program& p, const std::string& number, bool perCategory, std::time_t when) {
    const TSearchSetup& search = *p.SearchSetup;
    std::string page = CommentLine(when);
    page += "<HTML>\r\n<HEAD>\r\n";
    page += CharsetLine;
    page += "<TITLE>Folivex</TITLE>\r\n</HEAD>\r\n";
    page += "<FRAMESET ROWS=\"" + TopFrameHeight(search.TopFrameSize->Text()) + ",*\" FRAMESPACING=\"0\" FRAMEBORDER=\"0\" BORDER=\"0\">\r\n";
    // The top frame holds the search form page (…1.htm) or, with intranet searches on, the search
    // script page (…2.htm) itself; for example, engine 3 per category without intranet loads
    // "qlx_srch3_1.htm".
    const std::string top = search.IntraNetSearches->Checked() ? "2" : "1";
    page += "<FRAME SRC=\"qlx_srch" + (perCategory ? number + "_" : std::string()) + top + ".htm\" NAME=\"top\">\r\n";
    // Every engine's main frame starts on the one empty result page that PublishSearchEngine
    // writes after all engines.
    page += "<FRAME SRC=\"qlx_srche.htm\" NAME=\"main\">\r\n";
    page += "</FRAMESET>\r\n<NOFRAMES>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n"
            "<P><I>Sorry -  the Search feature on this database requires a browser that can view frames.</I></P>\r\n"
            "</BODY>\r\n</NOFRAMES>\r\n</HTML>\r\n";
    return page;
}

std::string SearchFormPage(Program& p, const std::string& scriptPage, const std::string& buttonSize, std::time_t when) {
    const TSearchSetup& search = *p.SearchSetup;
    const THTMLForm& html = *p.HTMLForm;
    std::string page = CommentLine(when);
    page += "<HTML>\r\n \r\n<HEAD>\r\n";
    page += CharsetLine;
    page += "<TITLE>Folivex</TITLE>\r\n</HEAD>\r\n";
    page += html.HTMLSearchBoxHeaderOverride->Checked() ? ClosedHTML(html.HTMLSearchBoxHeader->Text(), Piece::Snippet) : SearchBodyTag(p);
    AppendTableOpening(page, p, search.SearchViewPageTableWidth->Text(), false, false);
    page += "<TR><TD>\r\n";
    // The form sends its box as srchname in a GET query to the engine's script page, where
    // getParams reads it from the address and FirstSearch starts the search.
    page += "<form type=get action='" + scriptPage + "'><br>\r\n";
    page += "&nbsp;&nbsp;&nbsp;<input type=text size=20 name=srchname value=\"\">\r\n";
    page += "&nbsp;&nbsp;&nbsp;<input type=submit value=\"" + EscapeForAttribute(p.LangForm->Real("SrchGo")->Text()) + "\">\r\n";
    page += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\r\n";
    page += "<A HREF=\"" + EscapeForAttribute(search.TargetPage->Text()) + "\" target=\"" +
            EscapeForAttribute(search.TargetFrame->Text()) + "\">\r\n";
    page += FontElement(p.InstructionFont, p.LangForm->Real("SrchClose")->Text());
    page += "\r\n<img src=\"qlxu.gif\"" + buttonSize + "></A>\r\n";
    page += "</form>\r\n</td>\r\n</TR>\r\n</TABLE>\r\n</CENTER>\r\n</BODY>\r\n</HTML>\r\n";
    return page;
}

}  // namespace

std::string SearchBodyTag(const Program& p) {
    const TPublishSetupForm& setup = *p.PublishSetupForm;
    const std::string text = ColourToHTML(p.InstructionFont.Colour);
    std::string body = "<BODY TEXT=\"" + text + "\" ALINK=\"" + text + "\" VLINK=\"" + text + "\" LINK=\"" + text + "\"";
    // The word "Image" in the background colour setting selects a background image, published as
    // qlxpgbk with the extension of the chosen file; any other text is taken as a colour.
    if (setup.PageBackgroundColour->Text() == "Image")
        body += " BACKGROUND=\"qlxpgbk." + FileExtension(FileNamePart(setup.PageBackgroundImageFile->Text())) + "\">\r\n";
    else
        body += " BGCOLOR=\"" + ColourToHTML(setup.PageBackgroundColour->Text()) + "\">\r\n";
    return body;
}

std::int32_t PublishSearchEngine(Program& p, Component*, PublishOutput& out, int categoryCount,
                                 const std::string& scriptButtonSize, const std::string& buttonSize,
                                 std::uint64_t inputs) {
    Application& app = p.App;
    TPublishForm& progress = *p.PublishForm;
    const TSearchSetup& search = *p.SearchSetup;
    // One publish time stamps the comment line of every page of this pass.
    const std::time_t when = p.Main->PublishTime();

    const SearchCellAlignment alignment = WorkOutSearchCellAlignment(p);
    const SearchFieldSets fields = WorkOutSearchFieldSets(p);
    // Separate engines per category exist only when the search button is enabled too; otherwise
    // one engine covers the whole site and its page names carry no number.
    const bool perCategory = search.EnableSearchButton->Checked() && search.SearchPerCategory->Checked();
    const int engines = perCategory ? categoryCount : 1;

    progress.PublishProgressBar->SetPosition(0);
    progress.PublishGroup->SetCaption("Publishing - Pass 4 of 5 (Search Engine)...");
    progress.Show();
    progress.Repaint();
    app.Beep(BeepKind::Default);

    // A page the output could not write is reported once, by the publisher that stops the run (with the
    // file and the reason); only other failures are said here.
    auto fail = [&](const std::string& message) {
        if (out.Failure().empty()) {
            app.Beep(BeepKind::Exclamation);
            app.ShowMessage(message);
        }
        return 0;
    };
    // Each page is made from the inputs of them all: one the last whole run left as it is now is kept.
    const auto pageInputs = [&](const std::string& name) { return InputHash().Add(inputs).Add(name).Value(); };
    auto kept = [&](const std::string& name) {
        // An input hash of 0 turns keeping off: every page is built and written, and nothing is
        // recorded.
        return inputs != 0 && out.Lookup(name, pageInputs(name)) == PublishOutput::Recorded::Kept;
    };
    auto write = [&](const std::string& name, const std::string& text) {
        if (!out.PutPage(name, text)) return false;
        if (inputs != 0) out.Record(name, pageInputs(name), text.size());
        return true;
    };
    auto cancelled = [&] {
        app.ProcessMessages();
        return p.PublishCancelled != 0;
    };
    // A cancelled pass ends at once; the driver takes back what the run wrote and says so.
    auto cancel = [] { return 0; };

    // The records of each counted category, in table order, found in one sweep of the table. A name listed
    // twice gets the same records at both of its positions.
    const std::vector<std::string>& items = p.Main->Categories();
    std::unordered_map<std::string, std::vector<int>> byName;
    // Only the first categoryCount names are counted; emplace leaves a repeated name's first entry
    // in place, so both of its positions share one record list.
    for (int j = 0; j < categoryCount && j < int(items.size()); ++j) byName.emplace(items[std::size_t(j)], std::vector<int>{});
    // Records whose category is not among the counted names go into no search data; the rest are
    // listed in table order, which fixes each record's position number.
    for (int r = 0; r < p.RecordCount; ++r)
        if (auto it = byName.find(p.RecordTable[std::size_t(r)].Category); it != byName.end()) it->second.push_back(r);

    // With no records step stays 0, and the bar never moves.
    const float step = p.RecordCount > 0 ? 100.0f / float(p.RecordCount) : 0.0f;
    std::int32_t largest = 0;
    for (int engine = 1; engine <= engines; ++engine) {
        const std::string number = std::to_string(engine);
        const std::string prefix = perCategory ? "qlx_srch" + number + "_" : std::string("qlx_srch");
        const std::string frameset = perCategory ? "qlx_frm" + number + ".htm" : std::string("qlx_frm.htm");
        // The && short-circuits: a kept page is neither rebuilt nor rewritten, and a failed write
        // ends the pass with 0.
        if (!kept(frameset) && !write(frameset, FramesetPage(p, number, perCategory, when)))
            return fail("Unable to Publish Search Frame Page");
        if (!kept(prefix + "1.htm") && !write(prefix + "1.htm", SearchFormPage(p, prefix + "2.htm", buttonSize, when)))
            return fail("Unable to Publish Search Page 1 for Category " + number);
        // A kept script page skips gathering entries, but cancel is still polled and the size the
        // output reports for that page still counts toward the largest; KeptSize is read straight
        // after that page's lookup.
        if (kept(prefix + "2.htm")) {
            if (cancelled()) return cancel();
            largest = std::max(largest, std::int32_t(out.KeptSize()));
            continue;
        }

        std::vector<SearchEntry> entries;
        for (int j = 1; j <= categoryCount && j <= int(items.size()); ++j) {
            // A per-category engine takes only the category whose position equals its number; the
            // single engine takes all categories in list order.
            if (perCategory && j != engine) continue;
            if (cancelled()) return cancel();
            const std::vector<int>& records = byName.at(items[std::size_t(j - 1)]);
            // Position counts from 1 within the category: the third record of category 2 becomes
            // {record, 2, 3}, which the script page stores as the f entry "2_3".
            for (std::size_t m = 0; m < records.size(); ++m) entries.push_back({records[m], j, int(m) + 1});
        }
        std::string page;
        const bool complete = BuildSearchScriptPage(
            page, p, SearchScriptInput{fields, alignment, scriptButtonSize, buttonSize, when}, entries,
            [&](int written) {
                if (cancelled()) return false;
                // With 400 records step is 0.25, so after index 3 the target is int(4 × 0.25) = 1;
                // the bar only ever moves forward.
                const int target = int(float(written + 1) * step);
                if (target > progress.PublishProgressBar->Position()) {
                    progress.PublishProgressBar->SetPosition(target);
                    progress.PublishProgressBar->Repaint();
                    p.Main->Window().Repaint();
                    progress.Repaint();
                }
                return true;
            });
        // A page stopped by cancel is incomplete and is never written.
        if (!complete) return cancel();
        if (!write(prefix + "2.htm", page)) return fail("Unable to Publish Search Page 2 for Category " + number);
        largest = std::max(largest, std::int32_t(page.size()));
    }
    // This page is written once, after all engines, because every frameset's main frame loads it.
    if (!kept("qlx_srche.htm") && !write("qlx_srche.htm", EmptyResultPage(p, fields, alignment, when)))
        return fail("Unable to Publish Empty Search Page");
    // The result is the size in bytes of the largest search script page, written or kept. fail and
    // cancel also return 0, and so does a per-category run with no categories, where no engine
    // runs.
    return largest;
}

}  // namespace fv
