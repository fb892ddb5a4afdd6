// pictures.cpp - drawing the icon and the designer picture with QPainter.
#include "platform/pictures.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/qt_window.h"

namespace {

const QColor kInk(30, 52, 96);
const QColor kSky(224, 224, 255);
const QColor kAccent(214, 120, 40);

// A bird in flight seen from below (a kestrel's pointed wings and fanned tail), filling `box`.
QPainterPath Kestrel(const QRectF& box) {
  auto at = [&box](double x, double y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
  QPainterPath bird;
  bird.moveTo(at(0.50, 0.30));
  bird.cubicTo(at(0.38, 0.22), at(0.18, 0.20), at(0.02, 0.30));
  bird.cubicTo(at(0.20, 0.34), at(0.34, 0.42), at(0.44, 0.50));
  bird.lineTo(at(0.40, 0.86));
  bird.lineTo(at(0.50, 0.80));
  bird.lineTo(at(0.60, 0.86));
  bird.lineTo(at(0.56, 0.50));
  bird.cubicTo(at(0.66, 0.42), at(0.80, 0.34), at(0.98, 0.30));
  bird.cubicTo(at(0.82, 0.20), at(0.62, 0.22), at(0.50, 0.30));
  bird.closeSubpath();
  return bird;
}

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tile(0.5, 0.5, size - 1.0, size - 1.0);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, kInk.lighter(150));
  fill.setColorAt(1, kInk);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(tile, size / 6.0, size / 6.0);
  painter.setBrush(kAccent);
  painter.drawPath(Kestrel(tile.adjusted(size * 0.08, size * 0.10, -size * 0.08, -size * 0.02)));
  return pixmap;
}

// The empty designer: a pale sky with a ruled sheet (the data structures) and a window (the
// screens) under the bird, and the program's name.
QPixmap DrawDesignerScene(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(250, 250, 255));
  sky.setColorAt(1, kSky);
  painter.fillRect(pixmap.rect(), sky);

  const QRectF sheet(width * 0.12, height * 0.45, width * 0.34, height * 0.40);
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(sheet);
  painter.setPen(QPen(kInk.lighter(220), 1));
  for (int row = 1; row < 6; ++row) {
    const double y = sheet.top() + row * sheet.height() / 6;
    painter.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
  }
  painter.drawLine(QPointF(sheet.left() + sheet.width() * 0.6, sheet.top()),
                   QPointF(sheet.left() + sheet.width() * 0.6, sheet.bottom()));

  const QRectF screen(width * 0.54, height * 0.45, width * 0.34, height * 0.40);
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(screen);
  painter.fillRect(QRectF(screen.left(), screen.top(), screen.width(), screen.height() * 0.12), kInk.lighter(130));
  painter.setPen(QPen(kInk.lighter(180), 1));
  for (int field = 0; field < 3; ++field) {
    const double y = screen.top() + screen.height() * (0.30 + 0.20 * field);
    painter.drawRect(QRectF(screen.left() + screen.width() * 0.40, y, screen.width() * 0.45, screen.height() * 0.10));
  }

  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  painter.drawPath(Kestrel(QRectF(width * 0.38, height * 0.06, width * 0.24, height * 0.30)));
  QFont font = painter.font();
  font.setPixelSize(std::max(12, height / 14));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(kInk);
  painter.drawText(QRectF(0, height * 0.86, width, height * 0.12), Qt::AlignCenter, QStringLiteral("Kestrion"));
  return pixmap;
}

// Draws the designer scene into its label when the label is first shown, at the size it has then.
// The scene is only seen while no designer fills the client area: opening a file at start-up
// hides it before the window is shown, and drawing it (its text loads a font of its own) would
// only delay the window.
class SceneOnShow : public QObject {
 public:
  explicit SceneOnShow(QLabel* label) : QObject(label) { label->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* label = static_cast<QLabel*>(watched);
      label->removeEventFilter(this);
      label->setPixmap(DrawDesignerScene(std::max(label->width(), 64), std::max(label->height(), 48)));
      deleteLater();
    }
    return false;
  }
};

}  // namespace

bool WinSetIcon(WindowHandle window, uint16_t resource) {
  QWidget* widget = WindowWidget(window);
  if (!widget || WinParent(window) != kNoWindow || resource != picture::kAppIcon) return false;
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
  widget->setWindowIcon(icon);
  return true;
}

bool StaticSetPicture(WindowHandle control, uint16_t resource) {
  auto* label = qobject_cast<QLabel*>(WindowWidget(control));
  if (!label || resource != picture::kDesignerScene) return false;
  label->setScaledContents(true);
  new SceneOnShow(label);  // owned by the label
  return true;
}
