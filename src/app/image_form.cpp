// The image picker: its controls, the preview and the ways it closes.
//
//   +- Image File Selection ---------------------------------------+
//   | [drive......]          +-preview-+                            |
//   | [directories]          |         |                            |
//   |                        +---------+                            |
//   |                        [Scale / Original Size]                |
//   | [files......]          Current Image File [.................] |
//   |                        [OK] [Clear Image] [Cancel]            |
//   +---------------------------------------------------------------+
#include "app/image_form.h"

#include "app/full_image_form.h"
#include "platform/ui/bevel.h"
#include "program/picture_types.h"
#include "records/file_warning.h"

namespace fv {

namespace {
// The preview's hint: it tells the user the full view opens by double clicking the preview
// (ImageSelectDblClick).
const char* const ImageHint = "Double Click the Image for a full View";
}  // namespace

// Builds the picker inside ImageGroup and chains the drive box, directory list and file list. It
// remembers the starting folder, wires every handler, and stays hidden until the main window calls
// ShowModal.
TImageForm::TImageForm(Component* owner, Program& program) : ProgramForm(owner, program, "ImageForm") {
    SetCaption("Image Selection ");
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    ImageGroup = Add<GroupBox>(this, "ImageGroup", 2, 2, 462, 300, "Image File Selection");
    SizeToContainer(*ImageGroup);
    DriveComboBox1 = Add<DriveComboBox>(ImageGroup, "DriveComboBox1", 10, 20, 180, 21);
    DirList = Add<DirectoryListBox>(ImageGroup, "DirList", 10, 46, 180, 136);
    FileList = Add<FileListBox>(ImageGroup, "FileList", 10, 188, 180, 102);
    FileList->SetMask(PictureMask);
    Panel1 = Add<Panel>(ImageGroup, "Panel1", 200, 20, 151, 111);
    Panel1->BevelOuter = BevelKind::Lowered;
    ImageSelect = Add<Image>(Panel1, "ImageSelect", 4, 4, 143, 103);
    ImageSelect->SetStretch(true);
    ImageSelect->Proportional = true;  // scaled to the box, a picture keeps its shape
    ImageSelect->SetHint(ImageHint);
    // The preview starts hidden; ShowPreview makes it visible only when it is given a picture.
    ImageSelect->Hide();
    ScaleButton = Add<Button>(ImageGroup, "ScaleButton", 200, 136, 151, 25, "Scale / Original Size");
    ScaleButton->SetHint(
        "Click here to display Images in original size or scaled to fit. Double Click the Image for a full view.");
    CurrentImageLabel = Add<Label>(ImageGroup, "CurrentImageLabel", 200, 176, 120, 13, "Current Image File");
    CurrentImageFile = Add<Edit>(ImageGroup, "CurrentImageFile", 200, 192, 252, 21);
    CurrentImageFile->SetReadOnly(true);
    // It takes no typing, and looks so.
    CurrentImageFile->SetColor(ClBtnFace);
    CurrentImageFile->SetHint("This is the current file specified for this Image link");
    // OK and Cancel do not end the dialog on their own: their handlers go through Close, so the
    // browsed folder is stored before the modal result is set.
    OKButton = AddOkButton(ImageGroup, "OKButton", 200, 265, 80, 25, {.closes = false});
    ClearImageButton = Add<Button>(ImageGroup, "ClearImageButton", 286, 265, 80, 25, "Clear Image");
    CancelButton = AddCancelButton(ImageGroup, "CancelButton", 372, 265, 80, 25, {.closes = false});

    // A drive change moves the directory list, and a directory change refills the file list; the
    // file list starts in the directory list's folder.
    DriveComboBox1->DirList = DirList;
    DirList->FileList = FileList;
    FileList->SetDirectory(DirList->Directory());
    // PickRecordImage goes back to InitialImageDirectory after a cancel, and LastImageDirectory
    // starts from the same folder.
    InitialImageDirectory = DirList->Directory();
    P.LastImageDirectory = InitialImageDirectory;

    // Every mouse and key event on the list leads to FileListPreview, which skips a path it has
    // already previewed, so holding a key or clicking twice loads the picture only once.
    auto preview = [this](Component* s, MouseButton, unsigned, int, int) { FileListPreview(s); };
    auto previewKey = [this](Component* s, int&, unsigned) { FileListPreview(s); };
    FileList->OnMouseDown = preview;
    FileList->OnMouseUp = preview;
    FileList->OnKeyDown = previewKey;
    FileList->OnKeyUp = previewKey;
    // A selection made without the mouse or keys reaching the list (the view's own row change) previews too.
    FileList->OnClick = [this](Component* s) { FileListPreview(s); };
    FileList->OnDblClick = [this](Component* s) { FileListDblClick(s); };
    OKButton->OnClick = [this](Component* s) { OKButtonClick(s); };
    CancelButton->OnClick = [this](Component* s) { CancelButtonClick(s); };
    ClearImageButton->OnClick = [this](Component* s) { ClearImageButtonClick(s); };
    ImageSelect->OnDblClick = [this](Component* s) { ImageSelectDblClick(s); };
    ScaleButton->OnClick = [this](Component* s) { ScaleButtonClick(s); };
    Hide();
}

// A null bitmap hides the box, so a slot without a picture shows nothing rather than the last
// preview.
void TImageForm::ShowPreview(const BitmapPtr& picture) {
    ImageSelect->SetPicture(picture);
    ImageSelect->SetVisible(picture != nullptr);
}

void TImageForm::ClearPreview() {
    ShowPreview(nullptr);
    // Forgetting the path makes the next selection load its preview, even when it is the file
    // shown before.
    LastPreviewedImage.clear();
}

void TImageForm::FileListPreview(Component*) {
    const std::string path = FileList->FileName();
    // Same path as last time: no reload and no second warning.
    if (path == LastPreviewedImage) return;
    // An empty or missing path loads nothing but is still remembered, so it is not checked again
    // until the selection changes.
    if (!path.empty() && FileExistsOrWarn(P.App, path)) ShowPreview(P.App.Images().LoadImage(path));
    LastPreviewedImage = path;
}

// Every way out of the picker passes here, so the next picker opens where the user last browsed.
void TImageForm::Close(int result) {
    P.LastImageDirectory = DirList->Directory();
    SetModalResult(result);
}

void TImageForm::FileListDblClick(Component*) { Close(MrOk); }
void TImageForm::OKButtonClick(Component*) { Close(MrOk); }
void TImageForm::CancelButtonClick(Component*) { Close(MrCancel); }

void TImageForm::ClearImageButtonClick(Component*) {
    // No file selected: the slot is emptied by whoever opened the picker.
    FileList->SetItemIndex(-1);
    // PickRecordImage accepts ClearResult like OK and copies the now empty file name into the
    // slot.
    Close(ClearResult);
}

void TImageForm::ImageSelectDblClick(Component*) {
    // When the preview is hidden, the full view is given no picture at all, whatever ImageSelect
    // last held.
    P.FullImageForm->ShowPicture(ImageSelect->Visible() ? ImageSelect->Picture() : nullptr);
}

void TImageForm::ScaleButtonClick(Component*) {
    // Switches between fitting the preview box, keeping the picture's shape, and showing the
    // original size; focus then moves to OK.
    ImageSelect->SetStretch(!ImageSelect->Stretch());
    OKButton->SetFocus();
}

}  // namespace fv
