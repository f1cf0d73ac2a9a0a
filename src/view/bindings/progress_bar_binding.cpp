// A progress bar as a QProgressBar without the percentage text.
#include <QProgressBar>

#include "platform/ui/progress_bar.h"
#include "view/bindings/binding_list.h"
#include "view/control_binding.h"
#include "view/widgets.h"

namespace fv {
namespace {

class ProgressBarBinding : public ControlBinding {
public:
    explicit ProgressBarBinding(ProgressBar& bar) : ControlBinding(bar), bar_(bar) {}

    void ShowContent(BindingHost&, bool) override {
        auto* q = static_cast<QProgressBar*>(Widget());
        if (q->minimum() == bar_.Min() && q->maximum() == bar_.Max() && q->value() == bar_.Position()) return;
        // Qt's bar paints itself at once, window and all, when its value moves; the model's bar only asks to
        // be painted, which its form's repaint or the next turn of the loop does.
        const bool updates = q->updatesEnabled();
        q->setUpdatesEnabled(false);
        q->setRange(bar_.Min(), bar_.Max());
        q->setValue(bar_.Position());
        q->setUpdatesEnabled(updates);
        if (updates) q->update();
    }
    bool ClickOnRelease() const override { return true; }

protected:
    QWidget* Create(BindingHost& host, QWidget* parent) override {
        auto* w = new ModelWidget<QProgressBar>(host.Events(), parent);
        w->setTextVisible(false);
        return w;
    }

private:
    ProgressBar& bar_;
};

}  // namespace

std::unique_ptr<ControlBinding> BindProgressBar(Control& control) {
    return BindKind<ProgressBarBinding, ProgressBar>(control);
}

}  // namespace fv
