// Pass 5: the detail page "qlx_<category>_<position>.htm" of each changed record - navigation within its
// category, the field rows, the record's pictures and its memo - and the record pictures placed beside
// the pages, each distinct picture once.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/fs/files.h"
#include "platform/fs/folder.h"
#include "program/program.h"
#include "publish/html_form.h"
#include "publish/lang_form.h"
#include "publish/publish_helpers.h"
#include "publish/publish_progress_form.h"
#include "publish/publish_setup_form.h"
#include "publish/publisher.h"
#include "publish/script_escape.h"
#include "records/database_names.h"

namespace fv {

namespace {

std::string ExtensionOf(const std::string& file) { return FileExtension(FileNamePart(file)); }

}  // namespace

void Publisher::StartPictureStamps() {
    // Each distinct path gets a number, and every picture is looked at once, with one status call in its
    // folder (held open), on threads of their own while the run reads its folder and counts the records.
    const std::size_t slots = std::size_t(P.RecordCount) * ImageCount;
    pictureOf_.assign(slots, -1);
    pictureFiles_.clear();
    pictureFolders_.clear();
    std::unordered_map<std::string_view, int> numbers;
    numbers.reserve(slots);
    std::unordered_map<std::string, const Folder*> folders;
    // Pictures mostly come folder by folder: the folder of the path before is taken again without a look
    // up when the new path has the same part up to its last slash.
    std::string_view lastPrefix;
    const Folder* lastFolder = nullptr;
    for (int r = 0; r < P.RecordCount; ++r)
        for (int i = 0; i < ImageCount; ++i) {
            const std::string& path = P.RecordTable[std::size_t(r)].Image[std::size_t(i)];
            if (path.empty()) continue;
            const auto [at, added] = numbers.try_emplace(path, int(pictureFiles_.size()));
            if (added) {
                const std::size_t slash = path.rfind(PathSeparator);
                const std::string_view prefix(path.data(), slash == std::string::npos ? 0 : slash + 1);
                if (!lastFolder || prefix != lastPrefix) {
                    const Folder*& folder = folders[DirName(path)];
                    if (!folder) {
                        pictureFolders_.push_back(std::make_unique<Folder>(DirName(path)));
                        folder = pictureFolders_.back().get();
                    }
                    lastPrefix = prefix;
                    lastFolder = folder;
                }
                pictureFiles_.push_back(PictureFile{&path, lastFolder, path.substr(prefix.size())});
            }
            pictureOf_[std::size_t(r) * ImageCount + std::size_t(i)] = at->second;
        }
    pictureStamps_.assign(pictureFiles_.size(), std::nullopt);
    pictureWork_.emplace(pictureFiles_.size(), StampsPerThread, [this](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k)
            if (auto stamp = pictureFiles_[k].In->Stamp(pictureFiles_[k].Name); stamp && stamp->Readable)
                pictureStamps_[k] = stamp;
    });
}

void Publisher::WorkOutImageNames() {
    // One rule over the whole table, every run: a picture takes the name of the last earlier record's
    // picture with the same path, else a name of its own from its record's category and position. So the
    // names never depend on what earlier runs (or none, after a restart) happened to leave behind. A path
    // that names no file (nothing there, or a folder) is a missing picture: no name, no place on a page.
    // Only records of a listed category have pictures on a page.
    const std::size_t slots = std::size_t(P.RecordCount) * ImageCount;
    imageIsNew_.assign(slots, 0);
    pictureWork_->Wait();
    for (int r = 0; r < P.RecordCount; ++r)
        if (recordCategory_[std::size_t(r)] < 0)
            std::fill_n(pictureOf_.begin() + std::ptrdiff_t(std::size_t(r) * ImageCount), ImageCount, -1);
    std::vector<std::string> earlier(pictureFiles_.size());  // the name the path last got
    for (int r = 0; r < P.RecordCount; ++r) {
        auto& names = P.PublishedImageNames()[std::size_t(r)];
        for (int i = 0; i < ImageCount; ++i) {
            const std::size_t slot = std::size_t(r) * ImageCount + std::size_t(i);
            names[std::size_t(i)].clear();
            const int n = pictureOf_[slot];
            if (n < 0 || !pictureStamps_[std::size_t(n)]) continue;
            if (!earlier[std::size_t(n)].empty()) {
                names[std::size_t(i)] = earlier[std::size_t(n)];
            } else {
                names[std::size_t(i)] = "qlx" + std::to_string(recordCategory_[std::size_t(r)] + 1) + "_" +
                                        std::to_string(recordPosition_[std::size_t(r)] + 1) + "_" +
                                        std::to_string(i + 1) + "." + ExtensionOf(*pictureFiles_[std::size_t(n)].Path);
                imageIsNew_[slot] = 1;
            }
        }
        for (int i = 0; i < ImageCount; ++i)
            if (const int n = pictureOf_[std::size_t(r) * ImageCount + std::size_t(i)]; n >= 0 && !names[std::size_t(i)].empty())
                earlier[std::size_t(n)] = names[std::size_t(i)];
    }
}

bool Publisher::PlacePictures(int record, bool onlyAbsent) {
    const DatabaseRecord& rec = P.RecordTable[std::size_t(record)];
    for (int i = 0; i < ImageCount; ++i) {
        const std::string& path = rec.Image[std::size_t(i)];
        const std::string& name = P.PublishedImageNames()[std::size_t(record)][std::size_t(i)];
        if (name.empty()) {
            if (!onlyAbsent && !path.empty() &&
                std::find(missingPictures_.begin(), missingPictures_.end(), path) == missingPictures_.end())
                missingPictures_.push_back(path);
            continue;
        }
        // The picture stands in the folder as itself, or as its link file when pictures are linked at
        // upload time (unless the folder's file is the picture itself).
        const bool linked = setup_.LinkImagesAtUpload->Checked() &&
                            !(out_->Has(name) && SameFile(path, JoinPath(out_->Dir(), name)));
        const std::string linkName = linked ? ImageLinkFileName(name, ExtensionOf(path)) : std::string();
        const std::string& inFolder = linked ? linkName : name;
        const std::uint64_t inputs = PictureInputs(record, i, linked);
        const PublishOutput::Recorded recorded = out_->Lookup(inFolder, inputs, name, false);
        if (recorded == PublishOutput::Recorded::Kept) continue;
        const std::string extension = ExtensionOf(path);
        // A picture named after an earlier record is already in place - unless its file has gone. For a
        // page that has not changed, a picture the upload has sent (and taken) is in place too. A picture
        // whose file the last whole run placed from another file, or from its file as it was before it
        // changed, is placed again.
        const bool present = out_->Has(inFolder) ||
                             (onlyAbsent && !out_->Has(linked ? name : ImageLinkFileName(name, extension)) &&
                              out_->Published(name));
        const bool own = imageIsNew_[std::size_t(record) * ImageCount + std::size_t(i)] != 0;
        if ((own && !onlyAbsent) || !present || recorded == PublishOutput::Recorded::OtherInputs) {
            if (!PublishImageFile(P, path, *out_, name, extension)) return false;
        } else {
            out_->Keep(inFolder, name);
        }
        out_->Record(inFolder, inputs, name, false);
    }
    return true;
}

void Publisher::LookAheadAtDetailPages() {
    // The pages of the records not marked are looked at together, while the picture names and the inputs
    // of the pages are worked out.
    std::vector<std::string> unmarked;
    for (int r = 0; r < P.RecordCount; ++r)
        if (recordCategory_[std::size_t(r)] >= 0 && !P.RecordTable[std::size_t(r)].NeedsPublishing)
            unmarked.push_back(DetailPageName(r));
    out_->LookAhead(std::move(unmarked));
}

std::string Publisher::DetailPageName(int record) const {
    return "qlx_" + std::to_string(recordCategory_[std::size_t(record)] + 1) + "_" +
           std::to_string(recordPosition_[std::size_t(record)] + 1) + ".htm";
}

void Publisher::PrepareDetailParts() {
    // What every detail page of the run shares, built once: the page's start up to its navigation, the
    // language texts, the label cells and the page's end.
    DetailParts& d = detailParts_;
    const PublishFont& instruction = P.InstructionFont;
    const std::string iOpen = StyleOpenTags(instruction.Style), iClose = StyleCloseTags(instruction.Style);
    auto lang = [this](const char* key) { return ClosedHTML(P.LangForm->Real(key)->Text()); };
    const std::string labelH = HorizontalAttribute(setup_.DETAILLabelHAlign->Text());
    const std::string labelV = VerticalAttribute(setup_.DETAILLabelVAlign->Text());
    d.DataH = HorizontalAttribute(setup_.DETAILDataHAlign->Text());
    d.DataV = VerticalAttribute(setup_.DETAILDataVAlign->Text());
    const std::string imageH = HorizontalAttribute(setup_.DETAILImageHAlign->Text());
    const std::string imageV = VerticalAttribute(setup_.DETAILImageVAlign->Text());

    d.Start.clear();
    AppendPageHead(d.Start, P, PageKind::Other);
    AppendTableOpening(d.Start, P, setup_.DetailPageTableWidth->Text(), false, true);
    d.Start += "<TR>\r\n<TD WIDTH=\"1%\">&nbsp;</TD>\r\n<TD WIDTH=\"" + EscapeForAttribute(setup_.DetailPageColumnWidthLABEL->Text()) +
               "%\">&nbsp;</TD>\r\n<TD WIDTH=\"" + EscapeForAttribute(setup_.DetailPageColumnWidthDATA->Text()) +
               "%\">&nbsp;</TD>\r\n<TD WIDTH=\"" + EscapeForAttribute(setup_.DetailPageColumnWidthIMAGE->Text()) +
               "%\">&nbsp;</TD>\r\n</TR>\r\n";
    // Navigation: back to the index, then first, previous, next and last of the category.
    d.Start += "<TR>\r\n<TD>&nbsp;</TD>\r\n<TD>\r\n";
    d.CategoryOpen = FontElement(instruction, lang("category")) + "<BR>" +
                     "<A HREF=\"qlx_index.htm\"><IMG SRC=\"qlxu.gif\" BORDER=\"1\" ALT=\"\"" + attributes_.ButtonSize +
                     "></A>\r\n" + FontOpen(P.LabelFont) + "<A HREF=\"qlx_index.htm\"><BR>" + StyleOpenTags(P.LabelFont.Style);
    d.CategoryClose = StyleCloseTags(P.LabelFont.Style) + "</A></FONT>\r\n";
    d.Search = "</TD><TD>" + FontOpen(instruction) + iOpen + lang("search") + iClose + "<BR></FONT>\r\n";
    const char* alts[] = {"firstrecord", "previousrecord", "nextrecord", "lastrecord"};
    for (int k = 0; k < 4; ++k) d.NavAlt[std::size_t(k)] = EscapeForAttribute(P.LangForm->Real(alts[k])->Text());
    d.ClickImage = "<TD" + imageH + imageV + ">" + FontElement(instruction, lang("clickimage")) + "</TD>\r\n";
    d.CountOpen = "<TR>\r\n<TD>&nbsp;</TD>\r\n<TD>&nbsp;</TD>\r\n<TD COLSPAN=\"2\"><CENTER>" + FontOpen(instruction) +
                  "\r\n" + iOpen + lang("record") + " ";
    d.CountOf = " " + lang("of") + " ";
    d.CountClose = iClose + "</FONT></CENTER></TD>\r\n</TR>\r\n";
    d.PictureCell = "<TD" + imageH + imageV + " ROWSPAN=\"28\">&nbsp;<BR>\r\n";
    d.ScrollOpen = FontOpen(P.ScrollFont) + StyleOpenTags(P.ScrollFont.Style);
    d.ScrollClose = StyleCloseTags(P.ScrollFont.Style) + "</FONT><BR>&nbsp;";
    for (int f = 1; f <= FieldCount; ++f) {
        std::string label = main_.FieldLabel(f);
        d.Skippable[std::size_t(f - 1)] = label.empty() || label == "....";
        if (f == 1 && (label.empty() || label == "(null)")) label = "&nbsp;";
        if (f > 1 && (label == "(null)" || label == " ")) label = "&nbsp;";
        d.LabelCell[std::size_t(f - 1)] = f > 1 && label.empty()
                                              ? std::string("<TD>&nbsp;</TD>\r\n")
                                              : "<TD" + labelH + labelV + ">" + FontElement(P.LabelFont, label) + "</TD>\r\n";
        d.Fields[std::size_t(f - 1)] = CellFont(P.FieldFonts[std::size_t(f - 1)]);
    }
    const THTMLForm& html = *P.HTMLForm;
    d.End.clear();
    const std::string& alt1 = setup_.Alt1TableBackgroundColour->Text();
    const std::string& alt2 = setup_.Alt2TableBackgroundColour->Text();
    if (html.HTMLTableFooterOverride->Checked())
        d.End += ClosedHTML(html.HTMLTableFooter->Text(), Piece::Snippet);
    else if (alt1 == "None" && alt2 == "None")
        d.End += "<TR>\r\n<TD COLSPAN=4>&nbsp;</TD>\r\n</TR>\r\n";
    AppendPageEnd(d.End, P, PageKind::Other);
    d.Ready = true;
}

std::string Publisher::DetailPage(int record, int category, int position) {
    if (!detailParts_.Ready) PrepareDetailParts();
    const DetailParts& d = detailParts_;
    const DatabaseRecord& rec = P.RecordTable[std::size_t(record)];
    const std::string c = std::to_string(category + 1);
    const int n = categoryRecords_[std::size_t(category)];
    const std::string& button = attributes_.ButtonSize;

    std::string page = CommentLine(now_());
    page.reserve(d.Start.size() + d.End.size() + 4096);
    page += d.Start;
    if (categoryCount_ > 0) {
        page += d.CategoryOpen;
        page += ClosedHTML(categories_[std::size_t(category)]);
        page += d.CategoryClose;
    } else {
        page += "<BR>&nbsp;";
    }
    page += d.Search;
    const int previous = position == 0 ? 1 : position;
    const int next = position < n - 1 ? position + 2 : n;
    const char* images[] = {"qlxr.gif", "qlxb.gif", "qlxf.gif", "qlxff.gif"};
    const int targets[] = {1, previous, next, n};
    for (int k = 0; k < 4; ++k) {
        page += "<A HREF=\"qlx_";
        page += c;
        page += '_';
        page += std::to_string(targets[k]);
        page += ".htm\"><IMG SRC=\"";
        page += images[k];
        page += "\" ALIGN=\"LEFT\" BORDER=\"1\" ALT=\"";
        page += d.NavAlt[std::size_t(k)];
        page += '"';
        page += button;
        page += "></A>\r\n";
    }
    page += "<BR>&nbsp;</TD>\r\n";
    if (!P.PublishedImageNames()[std::size_t(record)][0].empty())
        page += d.ClickImage;
    else
        page += "<TD>&nbsp;</TD>\r\n";
    page += "</TR>\r\n";

    page += d.CountOpen;
    page += std::to_string(position + 1);
    page += d.CountOf;
    page += std::to_string(n);
    page += d.CountClose;

    rows_.Toggle = false;
    const std::string& alt1 = setup_.Alt1TableBackgroundColour->Text();
    const std::string& alt2 = setup_.Alt2TableBackgroundColour->Text();
    for (int f = 1; f <= FieldCount; ++f) {
        const std::string& value = rec.Field[std::size_t(f - 1)];
        const std::size_t k = std::size_t(f - 1);
        if (f == 1) {
            rows_.NextRow(alt1, alt2);
            page += "<TR";
            page += rows_.Attribute;
            page += ">\r\n<TD>&nbsp;</TD>\r\n";
            page += d.LabelCell[k];
            AppendDataCell(page, d.DataH, d.DataV, d.Fields[k], value, false);
            // The picture cell spans the rows of the fields beside it.
            page += d.PictureCell;
            for (int i = 0; i < ImageCount; ++i) {
                const std::string& name = P.PublishedImageNames()[std::size_t(record)][std::size_t(i)];
                if (name.empty()) continue;  // no picture, or one not found
                page += "<A HREF=\"";
                page += name;
                page += "\"><IMG SRC=\"";
                page += name;
                page += '"';
                if (setup_.ScaleImages->Checked()) page += attributes_.ImageSize;
                page += " BORDER=\"1\" ALT=\"\" ALIGN=\"MIDDLE\"></A>\r\n<BR>\r\n";
            }
            if (!rec.Memo.empty()) {
                page += d.ScrollOpen;
                std::string memo;
                memo.reserve(rec.Memo.size() + 16);
                for (std::size_t m = 0; m < rec.Memo.size(); ++m) {
                    const char ch = rec.Memo[m];
                    // A line break of the memo shows as one: before CR, or before a LF that stands alone.
                    if (ch == '\r' || (ch == '\n' && (m == 0 || rec.Memo[m - 1] != '\r'))) memo += "<BR>";
                    memo += ch;
                }
                page += ClosedHTML(memo);
                page += d.ScrollClose;
            }
            page += "</TD>\r\n</TR>\r\n";
            continue;
        }
        if (d.Skippable[k] && value.empty()) continue;
        rows_.NextRow(alt1, alt2);
        page += "<TR";
        page += rows_.Attribute;
        page += ">\r\n<TD>&nbsp;</TD>\r\n";
        page += d.LabelCell[k];
        if (value.empty())
            page += "<TD>&nbsp;</TD></TR>\r\n";
        else
            AppendDataCell(page, d.DataH, d.DataV, d.Fields[k], value, true);
    }
    page += d.End;
    return page;
}

Publisher::Outcome Publisher::DetailPass() {
    BeginStage("Publishing - Pass 5 of 5 (Detail View)...");
    // Only records of a listed category have pages: any other appears on no page and gets none (the end
    // of the run names them).
    int published = 0;
    for (int r = 0; r < P.RecordCount; ++r)
        if (recordCategory_[std::size_t(r)] >= 0) ++published;
    const double step = 100.0 / (published + 1);
    int done = 0;
    for (int r = 0; r < P.RecordCount; ++r) {
        DatabaseRecord& record = P.RecordTable[std::size_t(r)];
        const int category = recordCategory_[std::size_t(r)];
        if (category < 0) continue;
        P.App.ProcessMessages();
        if (P.PublishCancelled) return Outcome::Cancelled;
        MoveBar(int(++done * step));
        const int position = recordPosition_[std::size_t(r)];
        const std::string name = DetailPageName(r);
        const auto number = [r] { return std::to_string(r + 1); };
        const std::uint64_t inputs = DetailInputs(r);
        if (!record.NeedsPublishing && out_->Lookup(name, inputs) == PublishOutput::Recorded::Kept) {
            if (!PlacePictures(r, true)) return Stop("Unable to Publish the pictures of Record (" + number() + ")");
            continue;
        }
        const std::string page = DetailPage(r, category, position);
        // A record not marked gets its page again too when the page has changed: a record that went, came
        // or moved shifts the numbers, neighbours and picture names of the others.
        const bool unchanged = !record.NeedsPublishing && out_->HoldsPageBody(name, page);
        if (!PlacePictures(r, unchanged)) return Stop("Unable to Publish the pictures of Record (" + number() + ")");
        if (unchanged) {
            out_->Keep(name);
            out_->Record(name, inputs);
        } else {
            if (!WritePage(name, page)) return Stop("Unable to Publish file for Record (" + number() + ")");
            // Published, unless the run is stopped later and takes its pages back.
            if (record.NeedsPublishing) publishedRecords_.push_back(r);
            record.NeedsPublishing = 0;
            out_->Record(name, inputs, page.size());
        }
    }
    return Outcome::Done;
}

}  // namespace fv
