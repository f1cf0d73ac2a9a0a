// The fingerprints of what the published files are made from: the settings every page shares, each
// record's own content, and from these the inputs of each detail, quick-view and search page and of each
// picture placed beside the pages.
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/directory_list_box.h"
#include "platform/ui/memo.h"
#include "program/program.h"
#include "publish/input_hash.h"
#include "publish/publish_setup_form.h"
#include "publish/publisher.h"
#include "platform/app/application.h"
#include "platform/ui/form.h"
#include "records/configuration.h"

namespace fv {

void Publisher::WorkOutSettingsInputs() {
    // Every setting the configuration keeps, as the controls hold it now (texts unflattened), and what the
    // pages take from elsewhere: the labels, the categories, the searched fields, the run's attributes and
    // the page frame as it comes out. The check box that asks for a forced run shapes no page.
    InputHash h;
    h.Add(std::string_view("settings"));
    for (const ConfigItem& item : ConfigurationItems()) {
        if (item.Form == "PublishSetupForm" && item.Control == "ForcePublish") continue;
        const Form* form = item.Form.empty() ? nullptr : P.App.FindForm(item.Form);
        const Component* c = form ? form->FindComponent(item.Control) : nullptr;
        h.Add(std::uint64_t(item.Row));
        switch (item.Kind) {
        case ConfigKind::Version:
        case ConfigKind::ColourNumber: break;
        case ConfigKind::ImageDirectory: h.Add(P.DatabaseImageDirectory); break;
        case ConfigKind::Font: {
            const PublishFont& f = FontOfRow(P, item);
            h.Add(f.Colour).Add(f.Face).Add(f.Size).Add(f.Style);
            break;
        }
        default:
            // A setting whose control this program lacks counts as the same empty one every run.
            if (const auto* list = dynamic_cast<const DirectoryListBox*>(c)) h.Add(list->Directory());
            else if (const auto* box = dynamic_cast<const ComboBox*>(c); box && item.Kind == ConfigKind::Categories)
                for (const std::string& name : box->Items()) h.Add(name);
            else if (const auto* check = dynamic_cast<const CheckBox*>(c)) h.Add(std::uint64_t(check->Checked()));
            else if (const auto* control = dynamic_cast<const Control*>(c)) h.Add(control->Text());
            break;
        }
    }
    for (int f = 1; f <= FieldCount; ++f) h.Add(main_.FieldLabel(f)).Add(std::uint64_t(main_.FieldSearched(f)));
    h.Add(std::uint64_t(categoryCount_));
    for (const std::string& name : main_.Categories()) h.Add(name);
    h.Add(attributes_.ButtonSize).Add(attributes_.ScriptButtonSize).Add(attributes_.ImageSize);
    for (PageKind kind : {PageKind::Index, PageKind::Other}) {
        std::string frame;
        AppendPageHead(frame, P, kind);
        AppendTableOpening(frame, P, setup_.DetailPageTableWidth->Text(), kind == PageKind::Index, true);
        AppendPageEnd(frame, P, kind);
        h.Add(frame);
    }
    settingsInputs_ = h.Value();

    recordInputs_.assign(std::size_t(P.RecordCount), 0);
    for (int r = 0; r < P.RecordCount; ++r) {
        const DatabaseRecord& rec = P.RecordTable[std::size_t(r)];
        InputHash rh;
        rh.Add(rec.Category);
        for (const std::string& field : rec.Field) rh.Add(field);
        rh.Add(rec.Memo);
        for (const std::string& image : rec.Image) rh.Add(image);
        for (const std::string& name : P.PublishedImageNames()[std::size_t(r)]) rh.Add(name);
        rh.Add(std::uint64_t(recordCategory_[std::size_t(r)] + 1)).Add(std::uint64_t(recordPosition_[std::size_t(r)]));
        recordInputs_[std::size_t(r)] = rh.Value();
    }
}

std::uint64_t Publisher::DetailInputs(int record) const {
    const int category = recordCategory_[std::size_t(record)];
    return InputHash()
        .Add(std::string_view("detail"))
        .Add(settingsInputs_)
        .Add(recordInputs_[std::size_t(record)])
        .Add(std::uint64_t(categoryRecords_[std::size_t(category)]))
        .Value();
}

std::vector<std::uint64_t> Publisher::QuickViewInputs() const {
    std::vector<InputHash> h(static_cast<std::size_t>(categoryCount_));
    for (int i = 0; i < categoryCount_; ++i)
        h[std::size_t(i)].Add(std::string_view("quick view")).Add(settingsInputs_).Add(std::uint64_t(i));
    for (int r = 0; r < P.RecordCount; ++r)
        if (const int category = recordCategory_[std::size_t(r)]; category >= 0)
            h[std::size_t(category)].Add(recordInputs_[std::size_t(r)]);
    std::vector<std::uint64_t> inputs;
    for (const InputHash& each : h) inputs.push_back(each.Value());
    return inputs;
}

std::uint64_t Publisher::SearchInputs() const {
    InputHash h;
    h.Add(std::string_view("search")).Add(settingsInputs_);
    for (std::uint64_t record : recordInputs_) h.Add(record);
    return h.Value();
}

std::uint64_t Publisher::PictureInputs(int record, int image, bool linked) const {
    const std::string& path = P.RecordTable[std::size_t(record)].Image[std::size_t(image)];
    InputHash h;
    h.Add(std::string_view("picture")).Add(path).Add(std::uint64_t(linked));
    if (const int n = pictureOf_[std::size_t(record) * ImageCount + std::size_t(image)]; n >= 0 && pictureStamps_[std::size_t(n)]) {
        const FileStamp& s = *pictureStamps_[std::size_t(n)];
        h.Add(s.Size).Add(s.ModifiedNs).Add(s.ChangedNs).Add(s.Inode).Add(s.Device);
    }
    return h.Value();
}

}  // namespace fv
