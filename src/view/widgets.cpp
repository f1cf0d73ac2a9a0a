// The view's own widgets.
#include "view/widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <qdrawutil.h>

#include <algorithm>

namespace fv {

// ---- DoubleClickRelay

DoubleClickRelay::DoubleClickRelay(WidgetEvents& events, QWidget* owner, QWidget* inner)
    : QObject(inner), events_(events), owner_(owner) {
    // The relay is a child of the inner widget, so it lives exactly as long as the widget it
    // watches and sees each of its events before the widget does.
    inner->installEventFilter(this);
}

bool DoubleClickRelay::eventFilter(QObject*, QEvent* e) {
    // Only double clicks are reported, and they are reported as the owner's, so the view maps them
    // to the owning control rather than to its inner part.
    if (e->type() == QEvent::MouseButtonDblClick) events_.MouseDoubleClicked(owner_, static_cast<QMouseEvent*>(e));
    // Returning false lets the inner widget still receive and act on every event, double clicks
    // included.
    return false;
}

// ---- PictureBox

void PictureBox::SetKeepShape(bool keep) {
    // An unchanged setting skips the repaint.
    if (keep == keepShape_) return;
    keepShape_ = keep;
    update();
}

void PictureBox::paintEvent(QPaintEvent* e) {
    const QPixmap picture = pixmap();
    // Without a picture, or without shape keeping, the label paints as usual, stretching the
    // picture only if the label itself is set to.
    if (!keepShape_ || picture.isNull()) {
        QLabel::paintEvent(e);
    } else {
        const QRect room = contentsRect();
        // The picture is scaled to the largest size that fits the contents with its shape kept: a
        // 200x100 picture in a 150x150 box becomes 150x75, and centring puts its top at row 37.
        QRect target(QPoint(0, 0), picture.size().scaled(room.size(), Qt::KeepAspectRatio));
        target.moveCenter(room.center());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, picture);
    }
    // A picture that has the keyboard says so with the desktop's focus frame around it.
    if (hasFocus()) {
        // A second painter, opened after the picture's painter has ended, draws the frame over the
        // whole widget rather than only the contents rectangle.
        QPainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

// ---- FormWindow

namespace {

// The area the client scrolls in. It takes no focus and no keys of its own: a key a control leaves goes on
// to the window (Return and Escape to its default and cancel buttons), not to the scroll bars.
class ClientScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // Ignoring the key sends it on to the parent window, whose keyPressEvent offers Return and
    // Escape to the model.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

}  // namespace

QMenuBar* FormWindow::MenuBar() {
    if (!bar_) {
        // The bar is parented to the window and starts hidden; MenuBarHeight counts it only once
        // someone shows it.
        bar_ = new QMenuBar(this);
        bar_->setNativeMenuBar(false);  // the window's picture must hold its menu
        bar_->hide();
        bar_->raise();  // above the client's scroll area
    }
    return bar_;
}

FormWindow::FormWindow(WidgetEvents& events)
    : QWidget(nullptr), events_(events), scroll_(new ClientScrollArea(this)) {
    // Both bars start off; LayOut switches each one on only when the content needs it.
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The client keeps the size LayOut gives it instead of being stretched to the viewport.
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FormWindow::SetClient(QWidget* client) {
    client_ = client;
    // The scroll area takes the client as its child, replacing any client set before.
    scroll_->setWidget(client);
    LayOut();
}

void FormWindow::SetContentSize(QSize size) {
    // An unchanged size skips the layout pass.
    if (size == content_) return;
    content_ = size;
    LayOut();
}

int FormWindow::MenuBarHeight(int width) const {
    if (!bar_ || bar_->isHidden()) return 0;
    int h = bar_->heightForWidth(width);
    // heightForWidth gives -1 when the bar has no height-for-width rule, so the size hint's height
    // is used instead.
    if (h <= 0) h = bar_->sizeHint().height();
    // An empty bar still takes a row, as the model counts one.
    return std::max(h, bar_->fontMetrics().height() + 8);
}

void FormWindow::LayOut() {
    int barHeight = MenuBarHeight(width());
    if (bar_ && !bar_->isHidden()) bar_->setGeometry(0, 0, width(), barHeight);
    // The scroll area gets the rest under the bar: a 400x300 window with a 24-pixel bar leaves a
    // 400x276 area, never negative.
    const QSize area(width(), std::max(0, height() - barHeight));
    scroll_->setGeometry(0, barHeight, area.width(), area.height());
    // Without a client only the geometry is set.
    if (!client_) return;
    // The client fills what the scroll bars leave of the area, and is never smaller than its content. The
    // bars are shown exactly when the content needs them (the scroll area on its own keeps bars that
    // were needed once, since they take room from the area themselves).
    const int scrollBarWidth = scroll_->verticalScrollBar()->sizeHint().width();
    const int scrollBarHeight = scroll_->horizontalScrollBar()->sizeHint().height();
    bool across = content_.width() > area.width(), down = content_.height() > area.height();
    // A bar on one axis takes room from the other, so each axis is checked again against the
    // smaller room: area 400x276, bars 16 pixels, content 500x270 gives across, then 270 > 260
    // turns down on too, and the client becomes 500x270 in a 384x260 room.
    if (across && !down) down = content_.height() > area.height() - scrollBarHeight;
    if (down && !across) across = content_.width() > area.width() - scrollBarWidth;
    scroll_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize room(area.width() - (down ? scrollBarWidth : 0), area.height() - (across ? scrollBarHeight : 0));
    const QSize size(std::max(room.width(), content_.width()), std::max(room.height(), content_.height()));
    // Resizing only on a real change avoids needless resize events in the client.
    if (client_->size() != size) client_->resize(size);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: the window goes only when the form hides.
    e->ignore();
    // The window stays open here; the model hides it itself if it agrees to close.
    events_.CloseRequested(this);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The layout follows every resize, but only a spontaneous one, from the window system rather
    // than the program, is reported, so the model's own resizes do not come back to it.
    LayOut();
    if (e->spontaneous()) events_.WindowResized(this);
}

bool FormWindow::event(QEvent* e) {
    // Qt handles the event first; the reports come after, and the handled result is returned
    // unchanged.
    bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) events_.WindowActivated(this);
    if (e->type() == QEvent::WindowBlocked) events_.WindowBlocked(this);
    return handled;
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    int key = e->key();
    // Only unmodified keys count, and the keypad's Enter is reported as Return; when the model
    // takes no button for it, the key goes on to QWidget as usual.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && e->modifiers() == Qt::NoModifier &&
        events_.DialogKey(this, key == Qt::Key_Escape ? Qt::Key_Escape : Qt::Key_Return)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- PanelFrame

namespace {

// Either bevel is one pixel wide; no bevel takes no room.
int EdgeWidth(Edge e) { return e == Edge::None ? 0 : 1; }

void DrawEdge(QPainter& p, const QRect& r, const QPalette& pal, Edge e) {
    // A rectangle shrunk to nothing by the border draws no bevel.
    if (e == Edge::None || r.width() <= 0 || r.height() <= 0) return;
    qDrawShadePanel(&p, r, pal, e == Edge::Lowered, 1);
}

}  // namespace

// The palette's window colour fills the panel before each paint, under the bevels.
PanelFrame::PanelFrame(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void PanelFrame::SetEdges(Edge outer, Edge inner, int borderWidth) {
    outer_ = outer;
    inner_ = inner;
    // A negative border width is treated as none.
    borderWidth_ = std::max(0, borderWidth);
    update();
}

void PanelFrame::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

QRect PanelFrame::Inside() const {
    // The margin adds both bevels and the border: a raised outer edge, border 2 and a lowered
    // inner edge make 4, so a 100x50 panel's inside is 92x42 at (4,4).
    int m = EdgeWidth(outer_) + borderWidth_ + EdgeWidth(inner_);
    return rect().adjusted(m, m, -m, -m);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    DrawEdge(p, r, palette(), outer_);
    // The inner bevel lies inside the outer bevel and the border.
    int m = EdgeWidth(outer_) + borderWidth_;
    DrawEdge(p, r.adjusted(m, m, -m, -m), palette(), inner_);
    if (!caption_.isEmpty()) {
        // The caption is greyed while the panel is disabled.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(Inside(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

// ---- BevelShape

BevelShape::BevelShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void BevelShape::SetShape(Shape shape, Edge style) {
    shape_ = shape;
    style_ = style;
    update();
}

void BevelShape::paintEvent(QPaintEvent*) {
    // A shape without a style paints nothing.
    if (style_ == Edge::None) return;
    QPainter p(this);
    const QPalette& pal = palette();
    // A lowered line puts its dark row or column first, toward the top or left; a raised one puts
    // the light first.
    const QColor first = style_ == Edge::Lowered ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
    const QColor second = style_ == Edge::Lowered ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
    const QRect r = rect();
    switch (shape_) {
    case Shape::Box: qDrawShadePanel(&p, r, pal, style_ == Edge::Lowered, 1); break;
    case Shape::Frame: qDrawShadeRect(&p, r, pal, style_ == Edge::Lowered, 1, 0); break;
    case Shape::TopLine:
        p.setPen(first), p.drawLine(0, 0, r.width() - 1, 0);
        p.setPen(second), p.drawLine(0, 1, r.width() - 1, 1);
        break;
    case Shape::BottomLine:
        p.setPen(first), p.drawLine(0, r.height() - 2, r.width() - 1, r.height() - 2);
        p.setPen(second), p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
        break;
    case Shape::LeftLine:
        p.setPen(first), p.drawLine(0, 0, 0, r.height() - 1);
        p.setPen(second), p.drawLine(1, 0, 1, r.height() - 1);
        break;
    case Shape::RightLine:
        // The right line uses the two rightmost columns, as the bottom line uses the two lowest
        // rows.
        p.setPen(first), p.drawLine(r.width() - 2, 0, r.width() - 2, r.height() - 1);
        p.setPen(second), p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() - 1);
        break;
    }
}

// ---- ArrowPair

ArrowPair::ArrowPair(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    for (QToolButton* b : {up_, down_}) {
        // Held buttons repeat, and they never take the focus from the control they belong to.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
}

void ArrowPair::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // An odd height gives its extra pixel to the lower button: 21 rows make 10 and 11.
    int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

// ---- TabStrip

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    // The bar draws no base line and keeps the tabs at their natural widths, leaving the frame to
    // paintEvent.
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    // The strip takes the focus in place of its bar (the binding sets how), so a key reaches the model
    // (and a form that previews the keys) before the bar turns it into a change of tab.
    bar_->setFocusPolicy(Qt::NoFocus);
}

// The bar never has the focus, so the strip hands it each key it receives, synchronously.
void TabStrip::keyPressEvent(QKeyEvent* e) { QCoreApplication::sendEvent(bar_, e); }

void TabStrip::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The frame starts one pixel above the bar's bottom so the tabs overlap its top edge: a
    // 24-pixel bar puts its top at 23.
    int top = bar_->sizeHint().height() - 1;
    qDrawShadePanel(&p, QRect(0, top, width(), std::max(0, height() - top)), palette(), false, 1);
}

// ---- RadioItems

RadioItems::RadioItems(QWidget* parent) : QGroupBox(parent) {}

void RadioItems::SetItems(const QStringList& items, int columns) {
    // At least one column, so LayOutButtons never divides by zero.
    columns = std::max(1, columns);
    // The same items keep the buttons as they are, with their focus and check state.
    if (items == items_ && columns == columns_ && int(buttons_.size()) == items.size()) return;
    items_ = items;
    columns_ = columns;
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // Buttons never uncheck each other; SetChecked decides which one is checked.
        b->setAutoExclusive(false);
        // The group box filters each button's keys to turn arrows into moves between items.
        b->installEventFilter(this);
        // Each button reports its own index; a click does nothing when no handler is set.
        QObject::connect(b, &QRadioButton::clicked, this, [this, i] {
            if (OnItemClicked) OnItemClicked(i);
        });
        // Buttons made while the group is already visible would stay hidden without this.
        b->show();
        buttons_.push_back(b);
    }
    LayOutButtons();
}

bool RadioItems::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
    if (step == 0 || at == buttons_.end()) return QGroupBox::eventFilter(watched, e);
    const int next = int(at - buttons_.begin()) + step;
    // Past either end the key is still consumed, so the focus stays and nothing is reported.
    if (next < 0 || next >= int(buttons_.size())) return true;
    // The focus moves first, then the move is reported as a click on the new item.
    buttons_[std::size_t(next)]->setFocus(Qt::TabFocusReason);
    if (OnItemClicked) OnItemClicked(next);
    return true;
}

void RadioItems::SetChecked(int index) {
    // An index outside the buttons, such as -1, leaves every button unchecked.
    for (int i = 0; i < int(buttons_.size()); ++i) buttons_[std::size_t(i)]->setChecked(i == index);
}

void RadioItems::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    LayOutButtons();
}

void RadioItems::LayOutButtons() {
    if (buttons_.empty()) return;
    // The items share the space under the caption evenly, column by column.
    const int top = fontMetrics().height() + 2;
    const QRect area = rect().adjusted(8, top, -4, -4);
    const int count = int(buttons_.size());
    // Rows round up and items fill each column top to bottom: 5 items in 2 columns make 3 rows,
    // and item 4 lies in column 1, row 1.
    const int rows = (count + columns_ - 1) / columns_;
    const int rowHeight = std::max(1, area.height() / std::max(1, rows));
    const int columnWidth = std::max(1, area.width() / columns_);
    for (int i = 0; i < count; ++i) {
        QRadioButton* b = buttons_[std::size_t(i)];
        // Each button is centred in its row and never taller than the row.
        int h = std::min(b->sizeHint().height(), rowHeight);
        int col = i / rows, row = i % rows;
        b->setGeometry(area.left() + col * columnWidth, area.top() + row * rowHeight + (rowHeight - h) / 2,
                       columnWidth - 2, h);
    }
}

}  // namespace fv
