#include "app/SignalPictures.h"

#include "app/StateTexts.h"

const QPixmap& SignalPictures::operator[](int bars)
{
    QPixmap& picture = pictures.at(size_t(bars));
    if (picture.isNull())
        picture = QPixmap(StateTexts::signalPicturePath(bars));
    return picture;
}
