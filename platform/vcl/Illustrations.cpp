/*
 * Holds one graphic, of a class picked from a file's extension or a stream's signature, and draws
 * it in a control. Loads and assignments finish the new graphic before Prendre swaps it in, so a
 * failure on the way leaves the old one in place. Change notices climb from the graphic to the
 * picture's Changed, then to TImage::PictureChanged, which aligns the transparency, resizes and
 * repaints. FDessin decides what TImage::Canvas returns: the control's own canvas while painting,
 * the bitmap's at other times.
 */
#include "platform/vcl/Illustrations.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesPng.h"

#include <array>
#include <cmath>
#include <memory>

KT_DEFINIR_CLASSE(TPicture, TPersistent)
KT_DEFINIR_CLASSE(TImage, TGraphicControl)

namespace plateforme {
const Char* const RS_ExtensionImageInconnue = u"Extension de fichier image inconnue (.%s)";
const Char* const RS_FormatFluxNonSupporte = u"Format de flux non supporté";
const Char* const RS_CanevasImageSansBitmap =
    u"Ne peut modifier une image que si elle contient un bitmap";
} // namespace plateforme

namespace {

// The lower-case extension of a file name, without its dot ("" when none).
String Extension(const String& ANom) {
    const size_t point = ANom.find_last_of(u'.');
    const size_t barre = ANom.find_last_of(u'/');
    // A dot before the last slash belongs to a directory: "a.b/c" gives no extension, while
    // "a/b.PNG" gives "png".
    if (point == String::npos || (barre != String::npos && point < barre)) return {};
    String extension = ANom.substr(point + 1);
    for (Char& c : extension)
        if (c >= u'A' && c <= u'Z') c = Char(c - u'A' + u'a');
    return extension;
}

std::unique_ptr<TGraphic> GraphiqueDExtension(const String& AExtension) {
    if (AExtension == u"bmp") return std::make_unique<TBitmap>();
    if (AExtension == u"png") return std::make_unique<TPngImage>();
    if (AExtension == u"jpg" || AExtension == u"jpeg" || AExtension == u"jpe" ||
        AExtension == u"jfif")
        return std::make_unique<TJPEGImage>();
    return nullptr;
}

// The class a stream's first bytes announce; the position is left where it was.
std::unique_ptr<TGraphic> GraphiqueDeSignature(TStream* AFlux) {
    const int64_t debut = AFlux->Position();
    std::array<uint8_t, 8> octets{};
    const int64_t lus = AFlux->Read(octets.data(), int64_t(octets.size()));
    // The chosen class reads the signature again itself, as TBitmap does with its "BM".
    AFlux->SetPosition(debut);
    static constexpr std::array<uint8_t, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The count is tested along with the bytes, because a short stream leaves the rest of the
    // array at zero.
    if (lus >= 8 && octets == kPng) return std::make_unique<TPngImage>();
    if (lus >= 3 && octets[0] == 0xFF && octets[1] == 0xD8 && octets[2] == 0xFF)
        return std::make_unique<TJPEGImage>();
    if (lus >= 2 && octets[0] == 'B' && octets[1] == 'M') return std::make_unique<TBitmap>();
    return nullptr;
}

} // namespace

// --- TPicture
// -------------------------------------------------------------------------------------

TPicture::TPicture() = default;

TPicture::~TPicture() {
    delete FGraphic;
}

// Takes ownership of AGraphic, which may be null. The field is changed before the old graphic is
// deleted, so no listener called from here finds a deleted one. Later edits of the new graphic
// reach Changed through its OnChange.
void TPicture::Prendre(TGraphic* AGraphic) {
    TGraphic* ancien = FGraphic;
    FGraphic = AGraphic;
    if (FGraphic) FGraphic->OnChange = [this](TObject* ASender) { Changed(ASender); };
    delete ancien;
    Changed(this);
}

void TPicture::SetGraphic(TGraphic* AGraphic) {
    // Given its own graphic, the picture keeps it, with no copy and no change notice.
    if (AGraphic == FGraphic) return;
    if (!AGraphic) {
        Prendre(nullptr);
        return;
    }
    // The copy is made by the source's own class factory, so a PNG stays a PNG. The unique_ptr
    // owns it until Assign has succeeded; an exception frees it and leaves FGraphic untouched.
    auto* fabrique = AGraphic->ClassType()->Fabrique;
    if (!fabrique) AssignError(AGraphic);
    std::unique_ptr<TObject> objet(fabrique());
    auto* copie = dynamic_cast<TGraphic*>(objet.get());
    if (!copie) AssignError(AGraphic);
    copie->Assign(AGraphic);
    objet.release();
    Prendre(copie);
}

void TPicture::SetBitmap(TBitmap* AValue) {
    SetGraphic(AValue);
}

// Calling this can change the picture: a PNG is converted to a new bitmap and then deleted, so a
// pointer obtained earlier from Graphic() must not be used afterwards.
TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic)) return bitmap;
    auto bitmap = std::make_unique<TBitmap>();
    if (FGraphic) bitmap->Assign(FGraphic);
    TBitmap* resultat = bitmap.release();
    Prendre(resultat);
    return resultat;
}

int32_t TPicture::Width() const {
    return FGraphic ? FGraphic->Width() : 0;
}

int32_t TPicture::Height() const {
    return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::LoadFromFile(const String& AFileName) {
    const String extension = Extension(AFileName);
    std::unique_ptr<TGraphic> graphique = GraphiqueDExtension(extension);
    if (!graphique)
        throw EInvalidGraphic(Format(plateforme::RS_ExtensionImageInconnue, {extension}));
    graphique->LoadFromFile(AFileName);
    Prendre(graphique.release());
}

// An empty picture writes nothing and creates no file.
void TPicture::SaveToFile(const String& AFileName) const {
    if (FGraphic) FGraphic->SaveToFile(AFileName);
}

void TPicture::LoadFromStream(TStream* AStream) {
    std::unique_ptr<TGraphic> graphique = GraphiqueDeSignature(AStream);
    if (!graphique) throw EInvalidGraphic(plateforme::RS_FormatFluxNonSupporte);
    graphique->LoadFromStream(AStream);
    Prendre(graphique.release());
}

void TPicture::SaveToStream(TStream* AStream) const {
    if (FGraphic) FGraphic->SaveToStream(AStream);
}

void TPicture::Assign(TPersistent* ASource) {
    if (!ASource) {
        SetGraphic(nullptr);
    } else if (auto* image = dynamic_cast<TPicture*>(ASource)) {
        SetGraphic(image->FGraphic);
    } else if (auto* graphique = dynamic_cast<TGraphic*>(ASource)) {
        SetGraphic(graphique);
    } else {
        TPersistent::Assign(ASource);
    }
}

// Listeners get the picture as sender, whichever object reported the change.
void TPicture::Changed(TObject*) {
    if (OnChange) OnChange(this);
}

// --- TImage
// ---------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
    ControlStyle.Inclure(csReplicatable);
    FPicture->OnChange = [this](TObject* ASender) { PictureChanged(ASender); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
    delete FPicture;
}

// The control keeps the same TPicture all its life and copies the content into it; AValue stays
// the caller's, and null empties the picture.
void TImage::SetPicture(TPicture* AValue) {
    FPicture->Assign(AValue);
}

TCanvas* TImage::Canvas() {
    if (FDessin) return TGraphicControl::Canvas();
    if (!FPicture->Graphic()) {
        auto bitmap = std::make_unique<TBitmap>(Width(), Height());
        // SetGraphic stores a copy and the local bitmap dies with this block, so the canvas is
        // taken below from the picture's own graphic.
        FPicture->SetGraphic(bitmap.get());
    }
    auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
    if (!bitmap) throw EInvalidOperation(plateforme::RS_CanevasImageSansBitmap);
    return bitmap->Canvas();
}

void TImage::SetStretch(bool AValue) {
    if (AValue == FStretch) return;
    FStretch = AValue;
    PictureChanged(this);
}

void TImage::SetCenter(bool AValue) {
    if (AValue == FCenter) return;
    FCenter = AValue;
    PictureChanged(this);
}

void TImage::SetProportional(bool AValue) {
    if (AValue == FProportional) return;
    FProportional = AValue;
    PictureChanged(this);
}

void TImage::SetTransparent(bool AValue) {
    if (AValue == FTransparent) return;
    FTransparent = AValue;
    PictureChanged(this);
}

// Refuses while the picture has no size, so that an empty picture does not shrink the control to
// nothing.
bool TImage::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return false;
    ANewWidth = FPicture->Width();
    ANewHeight = FPicture->Height();
    return true;
}

// A 200 × 100 picture fitted with Proportional in a 100 × 100 client has a ratio of 2 and becomes
// 100 × 50; Center then moves it by (0, 25).
TRect TImage::DestRect() {
    int32_t l = FPicture->Width();
    int32_t h = FPicture->Height();
    const int32_t cl = ClientWidth();
    const int32_t ch = ClientHeight();
    if (FStretch || (FProportional && (l > cl || h > ch))) {
        if (FProportional && l > 0 && h > 0) {
            const double rapport = double(l) / h;
            if (l > h) {
                l = cl;
                h = int32_t(std::trunc(cl / rapport));
                // The side fitted first can leave the other too long: 200 × 100 in a 100 × 20
                // client first gives 100 × 50, then the height rules and the result is 40 × 20.
                if (h > ch) {
                    h = ch;
                    l = int32_t(std::trunc(ch * rapport));
                }
            } else {
                h = ch;
                l = int32_t(std::trunc(ch * rapport));
                if (l > cl) {
                    l = cl;
                    h = int32_t(std::trunc(cl / rapport));
                }
            }
        } else {
            l = cl;
            h = ch;
        }
    }
    TRect r{0, 0, l, h};
    // For an unscaled picture larger than the client the offset is negative, which keeps its
    // middle in view.
    if (FCenter) r.Offset((cl - l) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint() {
    TGraphic* graphique = FPicture->Graphic();
    if (!graphique || graphique->Empty()) return;
    FDessin = true;
    try {
        TGraphicControl::Canvas()->StretchDraw(DestRect(), graphique);
    } catch (...) {
        // Without this reset, a failed drawing would leave Canvas() returning the control's canvas
        // instead of the bitmap's.
        FDessin = false;
        throw;
    }
    FDessin = false;
}

// The property setters call this too, so a new Stretch or Transparent takes the same way as a
// changed picture.
void TImage::PictureChanged(TObject*) {
    if (TGraphic* graphique = FPicture->Graphic()) {
        // The graphic follows the control's Transparent, not the other way round.
        if (graphique->Transparent() != FTransparent) {
            graphique->SetTransparent(FTransparent);
            return; // the change comes back here
        }
        if (AutoSize() && graphique->Width() > 0 && graphique->Height() > 0) AdjustSize();
    }
    Invalidate();
}
