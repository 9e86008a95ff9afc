/*
 * Centres a widget within the usable area of its screen, doing nothing when it has none.
 */
#include "widgets/screen_placement.h"

#include <QScreen>
#include <QWidget>

namespace orvale {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The top-left is offset by half the size: 800x600 around centre (960,520) lands at (560,220).
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace orvale
