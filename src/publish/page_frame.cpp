// The common blocks of the published pages.
#include "publish/page_frame.h"

#include <cctype>

#include "platform/gfx/colour_names.h"
#include "platform/ui/check_box.h"
#include "program/program.h"
#include "publish/html_form.h"
#include "publish/publish_helpers.h"
#include "publish/publish_setup_form.h"
#include "publish/script_escape.h"
#include "publish/web_sites.h"
#include "records/database_names.h"

namespace fv {

namespace {

// The host of the maker's web site, for the comment line.
std::string MakerHost() {
    // Everything up to and including the first "://" is dropped; a text without one is returned
    // whole.
    std::string host = MakerWebSite;
    if (auto scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
    return host;
}

// The extension of a chosen image file: taken from its file-name part, so a dotted folder cannot spoil it.
std::string ImageExtension(const std::string& file) { return FileExtension(FileNamePart(file)); }

}  // namespace

// Both sizes are set only when both texts of a pair differ from "(null)"; otherwise that size
// stays as the default-built struct has it. ScriptButtonSize carries the same values with
// backslash-escaped quotes, for use inside a script string literal, and is made from the
// attribute-escaped texts.
PublishRunAttributes WorkOutRunAttributes(const TPublishSetupForm& setup) {
    PublishRunAttributes a;
    const std::string& bw = setup.ButtonWidth->Text();
    const std::string& bh = setup.ButtonHeight->Text();
    if (bw != "(null)" && bh != "(null)") {
        // Typed texts in attribute values: a quote or an angle bracket in them cannot end the value.
        const std::string h = EscapeForAttribute(bh), w = EscapeForAttribute(bw);
        a.ButtonSize = " HEIGHT=\"" + h + "\" WIDTH=\"" + w + "\"";
        a.ScriptButtonSize = " HEIGHT=\\\"" + ScriptStringText(h) + "\\\" WIDTH=\\\"" + ScriptStringText(w) + "\\\"";
    }
    const std::string& iw = setup.ImageWidth->Text();
    const std::string& ih = setup.ImageHeight->Text();
    if (iw != "(null)" && ih != "(null)")
        a.ImageSize = " HEIGHT=\"" + EscapeForAttribute(ih) + "\" WIDTH=\"" + EscapeForAttribute(iw) + "\" ";
    return a;
}

// Month names come from a fixed table rather than the locale, and tm_mon % 12 keeps the index
// inside it. The line is an HTML comment with CRLF, put at the top of pages such as the index
// page.
std::string CommentLine(std::time_t when) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&when, &t);
    char date[100];
    std::snprintf(date, sizeof date, "%s/%02d/%04d %02d:%02d:%02d", months[t.tm_mon % 12], t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return "<!Folivex from " + MakerHost() + " v2.4 (" + date + ")>\r\n";
}

std::string FontOpen(const PublishFont& font) {
    return "<FONT FACE=\"" + EscapeForAttribute(font.Face) + "\" SIZE=\"" + EscapeForAttribute(font.Size) + "\" COLOR=\"" +
           EscapeForAttribute(ColourToHTML(font.Colour)) + "\">";
}

std::string FontElement(const PublishFont& font, std::string_view text) {
    std::string out = FontOpen(font);
    out += StyleOpenTags(font.Style);
    out += ClosedHTML(text);
    out += StyleCloseTags(font.Style);
    out += "</FONT>";
    return out;
}

// The charset line goes in after any leading doctype, html and head start tags, in that order. For
// "<!DOCTYPE html><html><head><title>" it lands just after "<head>". When none of them matches, it
// goes after the leading blanks.
std::string SnippetHead(std::string_view snippet) {
    std::string head = ClosedHTML(snippet, Piece::Snippet);
    // Past blanks and the start tags that may come before a charset declaration, in their order; a
    // declaration before anything else is read by every browser all the same.
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < head.size() && std::isspace(static_cast<unsigned char>(head[at]))) ++at;
    };
    const auto skipTag = [&](std::string_view start) {
        skipBlanks();
        // At least one character must follow the tag name. This keeps head[at + start.size()] in
        // range, and at never passes head.size(), so the subtraction cannot wrap.
        if (head.size() - at <= start.size()) return;
        for (std::size_t k = 0; k < start.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(head[at + k])) != start[k]) return;
        const char after = head[at + start.size()];
        // Only '>' or a blank may follow the name, so "<header" is not taken for "<head". A tag
        // without a closing '>' leaves at just past the blanks.
        if (after != '>' && !std::isspace(static_cast<unsigned char>(after))) return;
        const std::size_t end = head.find('>', at + start.size());
        if (end != std::string::npos) at = end + 1;
    };
    skipTag("<!doctype");
    skipTag("<html");
    skipTag("<head");
    head.insert(at, CharsetLine);
    return head;
}

void AppendPageHead(std::string& page, Program& p, PageKind kind) {
    const THTMLForm& html = *p.HTMLForm;
    const bool index = kind == PageKind::Index;
    // A checked override replaces the whole built head with the typed snippet, which still gets
    // the charset line.
    const CheckBox* override = index ? html.HTMLIndexPageHeaderOverride : html.HTMLOtherPageHeaderOverride;
    if (override->Checked()) {
        page += SnippetHead((index ? html.HTMLIndexPageHeader : html.HTMLOtherPageHeader)->Text());
        return;
    }
    const TPublishSetupForm& setup = *p.PublishSetupForm;
    // The charset line lets every browser show the UTF-8 text of the records as it was typed.
    page += "<HTML>\r\n \r\n<HEAD>\r\n";
    page += CharsetLine;
    page += "<TITLE>Folivex</TITLE>\r\n</HEAD>\r\n";
    const std::string text = ColourToHTML(p.InstructionFont.Colour);
    // Text and all three link colours share the instruction font's colour.
    page += "<BODY TEXT=\"" + text + "\" ALINK=\"" + text + "\" VLINK=\"" + text + "\" LINK=\"" + text + "\"";
    // The file names here must match what IndexPass1 copies: the same prefix plus the extension of
    // the chosen file's name part.
    if (setup.PageBackgroundColour->Text() == "Image")
        page += " BACKGROUND=\"qlxpgbk." + ImageExtension(setup.PageBackgroundImageFile->Text()) + "\">\r\n";
    else
        page += " BGCOLOR=\"" + ColourToHTML(setup.PageBackgroundColour->Text()) + "\">\r\n";
    page += "<CENTER>\r\n";
    const std::string& header = setup.TableHeaderColour->Text();
    // Pass 1 copies the heading image under the same condition, a chosen file, so the IMG tag
    // never points at an uncopied file.
    if (header == "Image") {
        if (!setup.TableHeadingImageFile->Text().empty())
            page += "<IMG SRC=\"qlxhdr." + ImageExtension(setup.TableHeadingImageFile->Text()) + "\">\r\n";
    } else {
        page += FontElement(p.HeaderFont, setup.TableHeader->Text());
    }
    page += "</CENTER>\r\n";
}

void AppendTableOpening(std::string& page, Program& p, const std::string& width, bool cellPadding,
                        bool tableSnippets) {
    const THTMLForm& html = *p.HTMLForm;
    // Only callers passing tableSnippets let a typed table header replace the opening; the index
    // page passes false.
    if (tableSnippets && html.HTMLTableHeaderOverride->Checked()) {
        page += ClosedHTML(html.HTMLTableHeader->Text(), Piece::Snippet);
        return;
    }
    const TPublishSetupForm& setup = *p.PublishSetupForm;
    page += "<CENTER><TABLE ALIGN=\"CENTER\" WIDTH=\"" + EscapeForAttribute(width) + "\" BORDER=\"0\"";
    page += cellPadding ? " CELLPADDING=\"3\" CELLSPACING=\"0\"" : " CELLSPACING=\"0\"";
    const std::string& background = setup.TableBackgroundColour->Text();
    if (background == "Image")
        page += " BACKGROUND=\"qlxtabbk." + ImageExtension(setup.TableBackgroundImageFile->Text()) + "\">\r\n";
    else if (background != "None")
        page += " BGCOLOR=\"" + ColourToHTML(background) + "\">\r\n";
    else
        page += ">\r\n";
}

void AppendPageEnd(std::string& page, Program& p, PageKind kind) {
    const THTMLForm& html = *p.HTMLForm;
    const bool index = kind == PageKind::Index;
    // This closes the table opened by AppendTableOpening, so every page needs one before this
    // call.
    page += "</TABLE></CENTER>\r\n";
    if ((index ? html.HTMLIndexPageFooterOverride : html.HTMLOtherPageFooterOverride)->Checked())
        page += ClosedHTML((index ? html.HTMLIndexPageFooter : html.HTMLOtherPageFooter)->Text(), Piece::Snippet);
    page += "</BODY>\r\n</HTML>\r\n";
}

// With alt1 "None", Attribute keeps whatever it held and alt2 is ignored. With only alt1 set,
// every row gets alt1. With both set, each call flips Toggle: a call finding it false gives alt1
// and sets it, and the next call gives alt2 and clears it.
void RowColours::NextRow(const std::string& alt1, const std::string& alt2) {
    if (alt1 != "None") Attribute = " BACKGROUND=\"\" BGCOLOR=" + ColourToHTML(alt1);
    if (alt1 != "None" && alt2 != "None") {
        if (Toggle) {
            Attribute = " BACKGROUND=\"\" BGCOLOR=" + ColourToHTML(alt2);
            Toggle = false;
        } else {
            Toggle = true;
        }
    }
}

std::string HorizontalAttribute(const std::string& boxText) {
    // "none" yields a lone space, so text joined after it still stays apart from the tag name.
    return boxText == "none" ? std::string(" ") : " ALIGN=\"" + EscapeForAttribute(boxText) + "\"";
}

std::string VerticalAttribute(const std::string& boxText) {
    return boxText == "none" ? std::string(" ") : " VALIGN=\"" + EscapeForAttribute(boxText) + "\"";
}

}  // namespace fv
