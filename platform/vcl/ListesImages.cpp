/*
 * Keeps a list of pictures of one common size and draws them by index. Ajouter, behind Add and
 * AddMasked, cuts a bitmap into pictures of that size and turns the masked pixels transparent, so
 * drawing needs no mask later. The methods that alter the pictures call Change, once per call
 * however many pictures are concerned, and it raises OnChange.
 */
#include "platform/vcl/ListesImages.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <QImage>

#include <algorithm>
#include <vector>

KT_DEFINIR_CLASSE(TCustomImageList, TComponent)
KT_DEFINIR_CLASSE(TImageList, TCustomImageList)

struct TCustomImageList::TEtat {
    // Each picture measures FWidth by FHeight. That is why SetSize empties the list, AddImages
    // scales what it takes in and Assign copies the size along with the pictures.
    std::vector<QImage> Images;
};

TCustomImageList::TCustomImageList(TComponent* AOwner)
    : TComponent(AOwner), FEtat(std::make_unique<TEtat>()) {}

TCustomImageList::TCustomImageList(TComponent* AOwner, int32_t AWidth, int32_t AHeight)
    : TCustomImageList(AOwner) {
    // At least 1 in each direction: Ajouter divides by FWidth.
    FWidth = std::max(AWidth, 1);
    FHeight = std::max(AHeight, 1);
}

TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::SetSize(int32_t AWidth, int32_t AHeight) {
    AWidth = std::max(AWidth, 1);
    AHeight = std::max(AHeight, 1);
    // Setting the same size again keeps the pictures; any other size discards them all.
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    FEtat->Images.clear();
    Change();
}

int32_t TCustomImageList::Count() const {
    return static_cast<int32_t>(FEtat->Images.size());
}

int32_t TCustomImageList::Add(TBitmap* AImage, TBitmap* AMask) {
    return Ajouter(AImage, AMask, clNone);
}

int32_t TCustomImageList::AddMasked(TBitmap* AImage, TColor AMaskColor) {
    return Ajouter(AImage, nullptr, AMaskColor);
}

int32_t TCustomImageList::Ajouter(const TBitmap* AImage, const TBitmap* AMasque,
                                  TColor ACouleurMasque) {
    // A missing or empty bitmap adds nothing, and the answer is -1 with no OnChange.
    if (!AImage || AImage->Width() <= 0 || AImage->Height() <= 0) return -1;
    const QImage source = AImage->ImageQt().convertToFormat(QImage::Format_ARGB32);
    const QImage masque =
        AMasque ? AMasque->ImageQt().convertToFormat(QImage::Format_RGB32) : QImage();
    if (ACouleurMasque == clDefault)
        ACouleurMasque = static_cast<TColor>(source.pixel(0, source.height() - 1) & 0xFFFFFF);
    // The picture's own alpha counts only when it has some (a 32-bit picture with alpha).
    const bool alpha = AImage->PixelFormat() == pf32bit && AImage->AlphaFormat() != afIgnored;
    QRgb transparente = 0;
    if (ACouleurMasque != clNone) {
        transparente = plateforme::CouleurArgb(ACouleurMasque);
    }
    const int32_t premier = Count();
    // A bitmap 50 wide with FWidth 16 gives 3 pictures and its last 2 columns are dropped; one
    // only 10 wide still gives one picture, transparent on the right.
    const int32_t n = std::max(1, static_cast<int32_t>(source.width()) / FWidth);
    for (int32_t k = 0; k < n; ++k) {
        QImage image(FWidth, FHeight, QImage::Format_ARGB32);
        // The loops below skip masked pixels and those beyond the source, so what they skip must
        // already be transparent.
        image.fill(Qt::transparent);
        for (int y = 0; y < std::min<int>(FHeight, source.height()); ++y)
            for (int x = 0; x < FWidth && k * FWidth + x < source.width(); ++x) {
                const int xs = k * FWidth + x;
                QRgb p = source.pixel(xs, y);
                // Without an alpha of its own the picture is made opaque; the unused fourth byte
                // could otherwise make it invisible.
                if (!alpha) p |= 0xFF000000u;
                // The alpha byte is left out of the comparison, so that the colour alone decides.
                if (ACouleurMasque != clNone && (p & 0xFFFFFF) == (transparente & 0xFFFFFF))
                    continue;
                // In the mask, black keeps the pixel and any other colour makes it transparent.
                // Pixels outside a mask smaller than the picture are kept.
                if (!masque.isNull() && xs < masque.width() && y < masque.height() &&
                    (masque.pixel(xs, y) & 0xFFFFFF) != 0)
                    continue;
                image.setPixel(x, y, p);
            }
        FEtat->Images.push_back(std::move(image));
    }
    Change();
    return premier;
}

int32_t TCustomImageList::AddImages(const TCustomImageList* AValue) {
    if (!AValue || AValue->Count() == 0) return -1;
    const int32_t premier = Count();
    // Scaled without keeping the proportions: a picture of 32 by 16 put in a list of 16 by 16 is
    // squeezed in width.
    for (const QImage& image : AValue->FEtat->Images)
        FEtat->Images.push_back(image.scaled(FWidth, FHeight));
    Change();
    return premier;
}

void TCustomImageList::Delete(int32_t AIndex) {
    // A bad index throws here, whereas Draw ignores it and GetBitmap returns false. After a
    // removal, the pictures that follow move down by one index.
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
    FEtat->Images.erase(FEtat->Images.begin() + AIndex);
    Change();
}

void TCustomImageList::Clear() {
    // An already empty list raises no OnChange.
    if (FEtat->Images.empty()) return;
    FEtat->Images.clear();
    Change();
}

void TCustomImageList::Draw(TCanvas* ACanvas, int32_t X, int32_t Y, int32_t AIndex, bool AEnabled) {
    if (!ACanvas || AIndex < 0 || AIndex >= Count()) return;
    // QImage shares its pixels until one copy is written to, so the greying below changes this
    // copy and not the picture in the list.
    QImage image = FEtat->Images[static_cast<size_t>(AIndex)];
    if (!AEnabled) {
        // Greyed, half transparent, as a disabled button's picture.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Opaque pure red, for example, becomes grey 87 with an alpha of 127; transparent
                // pixels stay transparent.
                const int g = qGray(p);
                image.setPixel(x, y, qRgba(g, g, g, qAlpha(p) / 2));
            }
    }
    ACanvas->DessinerImage(Bounds(X, Y, FWidth, FHeight), image, Bounds(0, 0, FWidth, FHeight));
}

bool TCustomImageList::GetBitmap(int32_t AIndex, TBitmap* ABitmap) const {
    if (!ABitmap || AIndex < 0 || AIndex >= Count()) return false;
    ABitmap->PrendreImageQt(FEtat->Images[static_cast<size_t>(AIndex)]);
    return true;
}

void TCustomImageList::Assign(TPersistent* ASource) {
    if (auto* liste = dynamic_cast<TCustomImageList*>(ASource)) {
        // Assigning a list to itself changes nothing and raises no event. A source of another
        // class is left to TComponent.
        if (liste == this) return;
        FWidth = liste->FWidth;
        FHeight = liste->FHeight;
        FColorDepth = liste->FColorDepth;
        Masked = liste->Masked;
        BkColor = liste->BkColor;
        FEtat->Images = liste->FEtat->Images;
        Change();
        return;
    }
    TComponent::Assign(ASource);
}

void TCustomImageList::Change() {
    if (OnChange) OnChange(this);
}
