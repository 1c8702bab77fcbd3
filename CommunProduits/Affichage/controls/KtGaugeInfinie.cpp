/*
 * Draws a progress animation in a worker thread and shows it in a control. The control copies its
 * properties and position into the thread under a critical section; the thread draws each step
 * into its own bitmap, marks it ready and posts a message, on which the control copies the bitmap
 * under the same section and repaints. Demarrer fills in the thread's state before starting it;
 * Arreter ends it, or leaves it the section if it does not stop in time. Without a thread, one
 * still step is drawn through a thread object that is not started.
 */
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/base/KtWicImage.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesWic.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

KT_DEFINIR_CLASSE(TAnimationThread, TThread)
KT_DEFINIR_CLASSE(TKtGaugeInfinie, TKtDoubleBufferedCtrl)

KT_DEFINIR_MESSAGES(TKtGaugeInfinie,
                    KT_MESSAGE(KtGaugeInfinie::WM_ETAPEANIMATION, WMEtapeAnimation))

namespace {

constexpr TColor kGrisCadre = 0xC5C5C5;
constexpr TColor kGrisAnneau = 0xE2E2E2;
// TColor keeps red in the low byte: 0x000080 is a dark red, and 0x80CAFF below is red FF, green
// CA, blue 80.
constexpr TColor kMarron = 0x000080;
constexpr TColor kCouleurPapillon = 0x80CAFF;
constexpr int32_t kTaillePoliceLegende = 12;

const Char* const kFormatsSequences[] = {u"LoaderSequencePap%.2d", u"LoaderSequenceAb%.2d",
                                         u"LoaderSequenceCube%.2d"};

bool EstCarre(TProgressionAnimation AType) {
    // A range test, so it depends on the order of the enumeration: a type inserted between these
    // two counts as square too.
    return AType >= atRotate && AType <= atComboAbeille;
}

// The image resources of a sequence: the format of their names and their count.
int32_t NombreImagesSequence(TProgressionAnimation AType, const Char*& AFormat) {
    switch (AType) {
    case atComboPapillon:
        AFormat = kFormatsSequences[0];
        return 10;
    case atComboAbeille:
        AFormat = kFormatsSequences[1];
        return 10;
    case atCarreKorva:
        AFormat = kFormatsSequences[2];
        return 26;
    default:
        // These types are drawn by code alone; the count of 0 makes PreparerImages stop before it
        // uses the null format.
        AFormat = nullptr;
        return 0;
    }
}

// System colours resolved here, on the main thread: the thread must not read the theme.
TColor Resolue(TColor AColor) {
    return static_cast<TColor>(ColorToRGB(AColor));
}

TJeuxCouleurs JeuResolu(const TJeuxCouleurs& AJeu) {
    // Works on a copy: the gauge's own set keeps its system colours, which are resolved afresh at
    // the next update.
    TJeuxCouleurs j = AJeu;
    j.CouleurClaire = Resolue(j.CouleurClaire);
    j.CouleurMoyen = Resolue(j.CouleurMoyen);
    j.CouleurFoncee = Resolue(j.CouleurFoncee);
    j.CouleurSombre = Resolue(j.CouleurSombre);
    return j;
}

TRect Reduit(const TRect& R, int32_t D) {
    return {R.Left + D, R.Top + D, R.Right - D, R.Bottom - D};
}

// Trunc of a value that may lie outside the 32-bit range (a long wait, a huge range).
int32_t TronquerBorne(double AValeur) {
    // Tested apart because clamp lets NaN through, and casting it to an integer is undefined.
    if (std::isnan(AValeur)) return 0;
    // One below the limit, so that the 1 TexteLegende adds to the result cannot overflow.
    constexpr double kMax = std::numeric_limits<int32_t>::max() - 1;
    return static_cast<int32_t>(std::clamp(AValeur, -kMax, kMax));
}

int32_t NombreLignes(const String& ATexte) {
    int32_t n = 0;
    size_t debut = 0;
    while (debut < ATexte.size()) {
        size_t fin = ATexte.find(u"\r\n", debut);
        if (fin == String::npos) fin = ATexte.size();
        // Empty lines do not count: a caption that is only the elapsed time ends with a line break
        // and still makes one line.
        if (fin > debut) ++n;
        debut = fin + 2;
    }
    // At least 1, since DessinerTextes divides by the result.
    return std::max(n, 1);
}

// A text centred in ARect, horizontally and vertically, over several lines.
void DessinerTexteCentre(TCanvas* ACanvas, const TRect& ARect, const String& ATexte, TColor AHalo) {
    // DT_VCENTER works on single lines only, so the text is measured first on a copy of the
    // rectangle, then drawn lower by half of the height left over: 36 of text in a band of 60
    // starts 12 down.
    TRect mesure = ARect;
    DrawText(*ACanvas, ATexte, mesure, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
    TRect zone = ARect;
    zone.Top += (ARect.Height() - mesure.Height()) / 2;
    zone.Bottom = zone.Top + mesure.Height();
    DessinerTexteFormate(*ACanvas, zone, ATexte, DT_CENTER | DT_NOPREFIX,
                         AHalo == clNone ? 0 : otHalo, AHalo);
}

void RemplirEllipse(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanvas, const TRect& R,
                    TColor ACouleur) {
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(ACouleur);
    KtGdiPlus::RemplirEllipseGdiPlus(AGraphiques, ACanvas, R);
}

} // namespace

// -------------------------------------------------------------------------------------------
// TAnimationThread

TAnimationThread::TAnimationThread(plateforme::TSectionCritique* ACriticalSection)
    : TThread(true), Maintenant(plateforme::MaintenantLocal),
      FGaugeCriticalSection(ACriticalSection), FBmpBuffer(std::make_unique<TBitmap>()),
      FJeuCouleur(KtJeuxCouleurs::JeuCouleursNeutre()) {
    // The gauge waits for the thread and frees it; Execute turns this on only for a thread that
    // the gauge has given up.
    FreeOnTerminate = false;
    FBmpBuffer->SetPixelFormat(pf32bit);
    // The canvas and its font are made here, on the main thread.
    FBmpBuffer->Canvas();
}

TAnimationThread::~TAnimationThread() = default;

// Must run before the thread starts or with the section held, since it resizes the buffer and
// replaces the images the thread draws with.
void TAnimationThread::SyncProps(HWND AWnd, int32_t AWidth, int32_t AHeight, int32_t APPI,
                                 const TJeuxCouleurs& AJeuCouleur, int32_t AWaitDisplay,
                                 TProgressionAnimation AAnimationType,
                                 const TProgressCaptions& ACaptionsType, TColor ABkgGroundColor) {
    FBmpBuffer->SetSize(std::max(AWidth, 0), std::max(AHeight, 0));
    // A step announced to the old window may never be taken. With the flag left set, Tour would
    // post nothing to the new window and the picture would stay still.
    if (FWnd != AWnd) FEtapePrete = false;
    FWnd = AWnd;
    FWaitDisplay = AWaitDisplay;
    SyncPropsSansImages(AJeuCouleur, AAnimationType, ACaptionsType, ABkgGroundColor, APPI);
    // Comes last: the images depend on the buffer's size, the type and the background colour set
    // above.
    PreparerImages();
}

void TAnimationThread::SyncPropsSansImages(const TJeuxCouleurs& AJeuCouleur,
                                           TProgressionAnimation AType,
                                           const TProgressCaptions& ACaptionsType,
                                           TColor ABkgGroundColor, int32_t APPI) {
    FJeuCouleur = JeuResolu(AJeuCouleur);
    FAnimationType = AType;
    FCaptions = ACaptionsType;
    FBkgGroundColor = Resolue(ABkgGroundColor);
    FPPI = APPI > 0 ? APPI : 96;
    FRouge = KtJeuxCouleurs::CouleurRouge(false);
    FRougeClair = KtJeuxCouleurs::CouleurRouge(true);
    // The still picture calls this method without PreparerImages, so a combo type then shows no
    // image in its ring.
    FBmpArray.clear();
}

// Settles under FVerrouFin which side frees the thread. If the body is over, false leaves that to
// the caller, and the section dies with the parameter, no longer in use. Otherwise the section
// moves in here so that it outlives the gauge, and Execute, finding FAbandonne set, makes the
// thread free itself.
bool TAnimationThread::Abandonner(std::unique_ptr<plateforme::TSectionCritique> ASection) {
    std::lock_guard<std::mutex> verrou(FVerrouFin);
    if (FCorpsFini) return false;
    FAbandonne = true;
    FSectionAbandonnee = std::move(ASection);
    return true;
}

void TAnimationThread::SyncPosition(int32_t AMin, int32_t AMax, int32_t APosition) {
    FMin = AMin;
    FMax = AMax;
    FValue = APosition;
}

void TAnimationThread::SyncCaptionTitle(const String& AValue, const String& ATitle) {
    // The title takes a line of its own above the text. When both are empty, DessinerEtape draws
    // no frame and DessinerAnimation reserves no caption band.
    FCaptionTitle = ATitle.empty() ? AValue : ATitle + u"\r\n" + AValue;
}

// The caller must hold the section, as the thread draws in this same buffer. Clearing the flag is
// what allows Tour to post its next message; false means that no step was drawn since the last
// copy.
bool TAnimationThread::PrendreEtape(TBitmap& ADest) {
    if (!FEtapePrete) return false;
    ADest.Assign(FBmpBuffer.get());
    FEtapePrete = false;
    return true;
}

int32_t TAnimationThread::TailleImageAnneau(int32_t AH) {
    // The side of the square that fits in the circle left inside a ring of one seventh of the
    // height: for 168 the circle is 168 - 48 = 120 wide, and 120 times cos 45° gives 84.
    return std::max(1, static_cast<int32_t>(std::cos(std::numbers::pi / 4) * (AH - 2 * AH / 7)));
}

TSize TAnimationThread::TailleImageCube(int32_t AWidth, int32_t AHeight) {
    // The image is twice as wide as high and keeps a fifth of the room free: in 300 by 60, a is
    // 120 and c is (120 - 24) / 2 = 48, hence 96 by 48.
    const int32_t a = std::min(AWidth, 2 * AHeight);
    const int32_t c = (a - a / 5) / 2;
    return {2 * c, c};
}

int32_t TAnimationThread::EpaisseurAnneau(int32_t AH, int32_t APPI) {
    // A twelfth of the height, but never thinner than the scaled 4 pixels: a height of 168 gives
    // 14 if that is the larger.
    return std::max(KtControlsUtils::MulDiv96(4, APPI), AH / 12);
}

double TAnimationThread::AngleDepuisPosition(int64_t APosition, int64_t AMin, int64_t AMax) {
    // Angles are in degrees, clockwise, with -90 at the top of the circle: position 25 in 0 to 100
    // gives 90 - 90 = 0, a quarter turn. Without a range the position itself counts as degrees.
    if (AMin < AMax) return double(APosition - AMin) * 360 / double(AMax - AMin) - 90;
    return double(APosition) - 90;
}

int32_t TAnimationThread::Dpi(int32_t ALongueur) const {
    return KtControlsUtils::MulDiv96(ALongueur, FPPI);
}

String TAnimationThread::TexteLegende(TDateTime AMaintenant) const {
    String texte;
    // Widened to 64 bits, as the difference of two 32-bit bounds may overflow.
    const int64_t min = FMin;
    const int64_t max = FMax;
    const int64_t valeur = FValue;
    if (FCaptions.Contient(pcElapsed) && FStartAtTime != 0 && valeur > min) {
        // A clock that was set back gives a negative time, taken as 0.
        const double ecoule = std::max(0.0, plateforme::SecondesEntre(FStartAtTime, AMaintenant));
        // A rule of three; valeur > min, tested above, keeps the divisor from being 0. At 25 in 0
        // to 100 after 10 seconds the total is 100 * 10 / 25 = 40, shown as "11/41 s".
        const double total = double(max - min) * ecoule / double(valeur - min);
        texte = Format(u"%d/%d s", {TronquerBorne(ecoule) + 1, TronquerBorne(total) + 1}) + u"\r\n";
    }
    if (min < max && min < valeur) {
        if (FCaptions.Contient(pcPerCent)) {
            // Shows at least 1 as soon as the position has left the minimum: 1 in 1000 reads
            // "01%". The percentage wins when pcMinMax is asked for as well.
            const double pourcent = std::max(1.0, double(valeur - min) * 100 / double(max - min));
            texte += Format(u"%.2d%%", {TronquerBorne(pourcent)});
        } else if (FCaptions.Contient(pcMinMax)) {
            texte += Format(u"%d / %d", {FValue, FMax});
        }
    }
    return texte;
}

void TAnimationThread::PreparerImages() {
    FBmpArray.clear();
    TCanvas* c = FBmpBuffer->Canvas();
    c->Font()->SetName(u"Arial");
    c->Font()->SetColor(Resolue(KtJeuxCouleurs::CouleurTexte(true)));
    c->Font()->SetSize(kTaillePoliceLegende);
    const Char* format = nullptr;
    const int32_t nombre = NombreImagesSequence(FAnimationType, format);
    if (nombre == 0) return;

    TSize taille;
    if (FAnimationType == atCarreKorva) {
        taille = TailleImageCube(FBmpBuffer->Width(), FBmpBuffer->Height());
    } else {
        int32_t h = FBmpBuffer->Height();
        if (!FCaptionTitle.empty()) {
            // Allows for the caption band that DessinerAnimation takes off the bottom, so that the
            // image fits the smaller ring. With a height of 168 and a font 16 high, 48 go and 120
            // remain, which gives an image of 60.
            const int32_t police = std::min(std::abs(c->Font()->Height()), std::max(1, h / 6));
            if (3 * police <= h / 2) h -= 3 * police;
        }
        const int32_t cote = TailleImageAnneau(h);
        taille = {cote, cote};
    }
    // Only the cube can come out with no size, in a very small buffer; the side for a ring is at
    // least 1.
    if (taille.cx <= 0 || taille.cy <= 0) return;

    for (int32_t i = 0; i < nombre; ++i) {
        auto image = std::make_unique<TBitmap>(taille.cx, taille.cy);
        image->SetPixelFormat(pf32bit);
        TCanvas* ic = image->Canvas();
        ic->Brush()->SetStyle(bsSolid);
        ic->Brush()->SetColor(FBkgGroundColor);
        // The background goes underneath first, so that it shows through where an image is
        // transparent.
        ic->FillRect({0, 0, taille.cx, taille.cy});
        bool lue = false;
        try {
            // The names count from 0 on two digits: ten images run from 00 to 09.
            TResourceStream flux(Format(format, {i}), RT_RCDATA);
            TWICImage wic;
            wic.LoadFromStream(&flux);
            KtWicImage::RedimensionnerWic(&wic, taille.cx, taille.cy, 3);
            ic->Draw(0, 0, &wic);
            lue = true;
        } catch (const Exception&) {
            lue = false;
        }
        // An image that could not be loaded is replaced by a glyph, so the sequence keeps its
        // length and its rhythm, and SyncProps does not fail for it.
        if (!lue) {
            TypeInfoChar glyphe;
            glyphe.CreateBasic(C_icon_papillon_notif, kCouleurPapillon, efsNormal, rGrand);
            KtDrawTessFont::DessinerGlyphe(*ic, {0, 0, taille.cx, taille.cy}, glyphe, taCenter,
                                           taVerticalCenter, clNone);
        }
        FBmpArray.push_back(std::move(image));
    }
}

// Draws one whole step over the clip rectangle and moves the drawing state on for the next one.
// Both the thread, on its buffer, and the gauge, for its still picture, go through here. The three
// squares draw their own frame and take neither title nor texts.
void TAnimationThread::DessinerEtape(TCanvas* ACanvas) {
    const TRect clip = ACanvas->ClipRect();
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(FBkgGroundColor);
    ACanvas->FillRect(clip);
    if (FAnimationType == at3CarresAdmin) {
        Dessiner3Carres(ACanvas, clip);
        return;
    }
    const bool cadre = !FCaptionTitle.empty();
    if (cadre) {
        ACanvas->Brush()->SetColor(kGrisCadre);
        ACanvas->FrameRect(clip);
    }
    DessinerAnimation(ACanvas, clip, cadre);
}

void TAnimationThread::Dessiner3Carres(TCanvas* ACanvas, const TRect& AClip) {
    ACanvas->Brush()->SetColor(kGrisCadre);
    ACanvas->FrameRect(AClip);
    const TRect R = Reduit(AClip, 2);
    const int32_t cote = std::max(1, R.Height());
    const int32_t bande = Dpi(2);
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetColor(kMarron);
    for (int32_t i = 0; i < 3; ++i) {
        // The squares stand 2 pixels apart. In a height of 22, cote is 18 and they start 20 pixels
        // from each other.
        const int32_t x = FDrawPosition + i * (cote + 2);
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(FRouge);
        ACanvas->Rectangle(x, R.Top, x + cote, R.Bottom);
        ACanvas->Brush()->SetColor(FRougeClair);
        ACanvas->FillRect({x + 1, R.Top + 1, x + cote - 1, R.Top + 1 + bande});
    }
    FDrawPosition += 2;
    // Once the first square has left on the right, the row starts again on the left: with cote 18
    // it restarts at -54, and the third square, from -14 to 4, is just coming into view.
    if (FDrawPosition >= AClip.Width()) FDrawPosition = -3 * cote;
}

void TAnimationThread::DessinerSecteur(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanvas,
                                       const TRect& R, double ADepart, double ABalayage,
                                       TColor ACouleur) {
    // The variable arc has no sweep at the two ends of its cycle; nothing is drawn then.
    if (ABalayage <= 0) return;
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(ACouleur);
    KtGdiPlus::RemplirSecteurGdiPlus(AGraphiques, ACanvas, R, static_cast<float>(ADepart),
                                     static_cast<float>(ABalayage));
}

void TAnimationThread::DessinerAnimation(TCanvas* ACanvas, const TRect& AClip, bool) {
    TRect R = Reduit(AClip, 1);
    // Square types take a square at the left edge; the caption branch below centres it again.
    if (EstCarre(FAnimationType)) R.Right = R.Left + R.Height();
    if (R.Width() <= 0 || R.Height() <= 0) return;

    if (!FCaptionTitle.empty()) {
        ACanvas->Font()->SetName(u"Arial");
        ACanvas->Font()->SetSize(kTaillePoliceLegende);
        ACanvas->Font()->SetStyle({});
        const int32_t police =
            std::min(std::abs(ACanvas->Font()->Height()), std::max(1, AClip.Height() / 6));
        // The caption is left out when its three line heights would take more than half of the
        // area; the ring then keeps the full height.
        if (3 * police <= R.Height() / 2) {
            const TRect bande{R.Left, R.Bottom - 3 * police, R.Right, R.Bottom};
            ACanvas->Brush()->SetStyle(bsClear);
            ACanvas->Font()->SetColor(FJeuCouleur.CouleurSombre);
            DessinerTexteCentre(ACanvas, bande, FCaptionTitle, clNone);
            R = {R.Left, R.Top + police / 2, R.Right, bande.Top};
            if (EstCarre(FAnimationType) && R.Width() > R.Height()) {
                // In a clip of 168 by 168 with a font 16 high, R now runs from 9 to 119 in height
                // and from 1 to 167 in width: d is (166 - 110) / 2 = 28, and the square lies
                // between 29 and 139.
                const int32_t d = (R.Width() - R.Height()) / 2;
                R.Left += d;
                R.Right = R.Left + R.Height();
            }
        }
    }

    const TBitmap* image = nullptr;
    if (!FBmpArray.empty()) {
        // The index may come from a longer sequence: after a change from 26 images to 10, an index
        // of 20 is held at 9 until Tour moves it on.
        image = FBmpArray[std::clamp<size_t>(FBmpIndex, 0, FBmpArray.size() - 1)].get();
        if (image->Empty()) return;
    }

    auto graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(ACanvas);
    // Without a pen, sectors and discs get no outline.
    ACanvas->Pen()->SetStyle(psClear);
    switch (FAnimationType) {
    case atRotate: {
        const bool pourcent = FCaptions.Contient(pcPerCent);
        // The ring has twelve segments of 20 degrees, one every 30. With a percentage, those that
        // start before the angle are dark and the second loop goes on in grey: at 25 in 0 to 100
        // the angle is 0, so -90, -60 and -30 are dark and the other nine grey.
        const double a = AngleDepuisPosition(pourcent ? FValue : FDrawPosition, FMin, FMax);
        int32_t depart = -90;
        if (pourcent) {
            for (; depart < a; depart += 30)
                DessinerSecteur(*graphiques, ACanvas, R, depart, 20, FJeuCouleur.CouleurSombre);
        }
        for (; depart < 270; depart += 30)
            DessinerSecteur(*graphiques, ACanvas, R, depart, 20, kGrisAnneau);
        if (!pourcent) {
            const int32_t t = TronquerBorne(a);
            // Brings the angle to the start of a segment, rounding towards zero: 50 gives 30 and
            // -50 gives -30. This segment and the next are then painted dark over the grey.
            const int32_t debut = t - t % 30;
            DessinerSecteur(*graphiques, ACanvas, R, debut, 20, FJeuCouleur.CouleurSombre);
            DessinerSecteur(*graphiques, ACanvas, R, debut + 30, 20, FJeuCouleur.CouleurSombre);
            FDrawPosition += 2;
            if (FDrawPosition > 360) FDrawPosition = 0;
        }
        break;
    }
    case atAlternate:
        // Twelve segments make the full turn, and the last three fall on the first three in the
        // same colours. The odd count leaves FState2 flipped, so the next step swaps the two
        // colours.
        for (int32_t i = 0; i < 15; ++i) {
            FState2 = !FState2;
            DessinerSecteur(*graphiques, ACanvas, R, -90 + 30 * i, 20,
                            FState2 ? FJeuCouleur.CouleurClaire : FJeuCouleur.CouleurSombre);
        }
        FDrawPosition += 2;
        if (FDrawPosition > 360) FDrawPosition = 0;
        break;
    case atSpeedVariation:
        DessinerArcVariable(*graphiques, ACanvas, R);
        break;
    case atComboPapillon:
    case atComboAbeille:
        DessinerArcVariable(*graphiques, ACanvas, R);
        if (image) {
            ACanvas->Draw(R.Left + (R.Width() - image->Width()) / 2,
                          R.Top + (R.Height() - image->Height()) / 2, const_cast<TBitmap*>(image));
        }
        break;
    case atCarreKorva:
        if (image) {
            ACanvas->Draw(R.Left, R.Top + (R.Height() - image->Height()) / 2,
                          const_cast<TBitmap*>(image));
        }
        break;
    case at3CarresAdmin:
        break;
    }
    // A disc of background over the middle turns the sectors into a ring, so it must follow them
    // and precede the texts. Arc types do this in DessinerArcVariable, before their image is
    // placed.
    if (FAnimationType == atRotate || FAnimationType == atAlternate)
        RemplirEllipse(*graphiques, ACanvas, Reduit(R, R.Height() / 5), FBkgGroundColor);
    DessinerTextes(ACanvas, R, image);
}

void TAnimationThread::DessinerArcVariable(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanvas,
                                           const TRect& R) {
    // The cycle runs from 0 to 450. Below 90 the arc grows from the top; up to 360 it keeps 90
    // degrees and travels; then its end stays at the top while it shrinks: at 400 it starts at 220
    // and sweeps 50, up to 270.
    const int32_t c = FDrawPosition;
    const TColor sombre = FJeuCouleur.CouleurSombre;
    if (c < 90)
        DessinerSecteur(AGraphiques, ACanvas, R, -90, c, sombre);
    else if (c < 360)
        DessinerSecteur(AGraphiques, ACanvas, R, c - 180, 90, sombre);
    else if (c <= 450)
        DessinerSecteur(AGraphiques, ACanvas, R, c - 180, 450 - c, sombre);
    RemplirEllipse(AGraphiques, ACanvas, Reduit(R, EpaisseurAnneau(R.Height(), FPPI) / 2),
                   FBkgGroundColor);
    // The travelling phase goes twice as fast as the growing and shrinking ones.
    FDrawPosition += (c >= 90 && c < 360) ? 8 : 4;
    if (FDrawPosition > 450) FDrawPosition = 0;
}

void TAnimationThread::DessinerTextes(TCanvas* ACanvas, const TRect& R, const TBitmap* AImage) {
    if (FCaptions.EstVide()) return;
    const String texte = TexteLegende(Maintenant ? Maintenant() : TDateTime(0));
    if (texte.empty()) return;
    ACanvas->Font()->SetStyle({fsBold});
    ACanvas->Font()->SetColor(FJeuCouleur.CouleurSombre);
    ACanvas->Brush()->SetStyle(bsClear);
    if (FAnimationType == atCarreKorva) {
        const int32_t police = std::max(1, R.Height() / 2);
        ACanvas->Font()->SetHeight(police);
        // For the cube the text stands to the right of the image, half as high as the area and
        // along its bottom.
        const int32_t gauche = R.Left + (AImage ? AImage->Width() : 0) + police / 2;
        TRect bande{gauche, R.Bottom - police, R.Right, R.Bottom};
        DessinerTexteFormate(*ACanvas, bande, texte, DT_LEFT | DT_NOPREFIX, 0, clNone);
        return;
    }
    const int32_t epaisseur = EpaisseurAnneau(R.Height(), FPPI);
    // The lines share the room between the image and the ring. For a height of 168 with a ring of
    // 14 and an image of 84, (168 - 14 - 84) / 2 leaves 35: one line of 35 or two of 17.
    const int32_t police =
        (R.Height() - epaisseur - TailleImageAnneau(R.Height())) / 2 / NombreLignes(texte);
    // Too small an area leaves no room for a line, and the text is dropped.
    if (police <= 0) return;
    ACanvas->Font()->SetHeight(police);
    const TRect bande{R.Left, R.Bottom - epaisseur - police - 2, R.Right, R.Bottom};
    DessinerTexteCentre(ACanvas, bande, texte, clWhite);
}

// One turn of the thread, run with the section held; the result is the time to wait before the
// next one.
uint32_t TAnimationThread::Tour() {
    const uint32_t periode = KtProgressionTypes::PeriodeAnimation(FAnimationType);
    // No window yet: wait a period instead of spinning.
    if (!FWnd) return periode;
    if (FWaitDisplay > 0) {
        const uint32_t attente = static_cast<uint32_t>(FWaitDisplay);
        // The display delay is used up once: this turn draws nothing and returns the delay, and
        // the next one starts drawing.
        FWaitDisplay = 0;
        return attente;
    }
    if (!FBmpArray.empty()) {
        // An image stays for two steps with the cube and for five with the other sequences.
        FToursImage = (FToursImage + 1) % (FAnimationType == atCarreKorva ? 2 : 5);
        if (FToursImage == 0) {
            ++FBmpIndex;
            if (FBmpIndex >= static_cast<int32_t>(FBmpArray.size())) FBmpIndex = 0;
        }
    }
    DessinerEtape(FBmpBuffer->Canvas());
    ++FEtapes;
    // While the gauge has not taken the last step, drawing goes on but no further message is
    // posted, so a busy window is not flooded and gets the latest picture. Posting, unlike
    // sending, does not make this thread wait for the main one, which may itself be waiting for
    // the section.
    if (!FEtapePrete) {
        FEtapePrete = true;
        PostMessage(FWnd, KtGaugeInfinie::WM_ETAPEANIMATION, 0, 0);
    }
    return periode;
}

void TAnimationThread::Execute() {
    plateforme::NommerThreadCourant(u"AnimationJauge");
    uint32_t periode = 20;
    bool fin = false;
    while (!fin && !Terminated()) {
        // The gauge holds the section only briefly: wait for it, bounded, and look again at
        // whether the thread must end.
        if (!FGaugeCriticalSection->EntrerAvantDelai(periode)) {
            ++FTours;
            FTourFait.Signaler();
            continue;
        }
        uint32_t attente = periode;
        try {
            attente = Tour();
            // Read again before the section is left, since the gauge may have changed the type.
            periode = KtProgressionTypes::PeriodeAnimation(FAnimationType);
        } catch (...) {
            // A step that failed ends the animation quietly.
            fin = true;
        }
        // Left before the pause, so that the gauge can enter while the thread sleeps.
        FGaugeCriticalSection->Sortir();
        ++FTours;
        FTourFait.Signaler();
        if (!fin) FReveil.Attendre(attente);
    }
    // Read by this very thread once the body is over: no other thread writes it then.
    std::lock_guard<std::mutex> verrou(FVerrouFin);
    // From here on Abandonner returns false and the gauge frees the thread. If the gauge gave up
    // earlier, the thread frees itself, and the section it was given goes with it.
    FCorpsFini = true;
    if (FAbandonne) FreeOnTerminate = true;
}

void TAnimationThread::TerminatedSet() {
    // Ends the pause in Execute at once; otherwise a stop could last as long as the display delay.
    FReveil.Signaler();
}

// -------------------------------------------------------------------------------------------
// TKtGaugeInfinie

TKtGaugeInfinie::TKtGaugeInfinie(TComponent* AOwner)
    : TKtDoubleBufferedCtrl(AOwner), FJeuCouleur(KtJeuxCouleurs::JeuCouleursNeutre()),
      FCouleurFondInitiale(KtJeuxCouleurs::CouleurFondPanneau()),
      FCouleurFond(KtJeuxCouleurs::CouleurFondPanneau()),
      FImageAnimation(std::make_unique<TBitmap>()) {
    SetBounds(Left(), Top(), 100, 20);
    SetParentColor(true);
    SetTabStop(false);
}

TKtGaugeInfinie::~TKtGaugeInfinie() {
    // The thread uses the section that this object owns, so it has to be stopped before the
    // members are destroyed.
    Arreter();
}

bool TKtGaugeInfinie::EnConception() const {
    return ComponentState().Contient(csDesigning);
}

bool TKtGaugeInfinie::ThreadActif() const {
    return FSectionCritique && FThread && !FThread->Terminated();
}

bool TKtGaugeInfinie::Verrouiller() {
    // False when no thread runs, and also when the section is already held by an outer call: only
    // the caller that got true has to unlock. FVerrouille itself has no protection, so this is for
    // the main thread alone.
    if (!ThreadActif() || FVerrouille) return false;
    FVerrouille = true;
    FSectionCritique->Entrer();
    return true;
}

void TKtGaugeInfinie::Deverrouiller() {
    if (!ThreadActif() || !FVerrouille) return;
    FVerrouille = false;
    FSectionCritique->Sortir();
}

bool TKtGaugeInfinie::AnimationEnCours() {
    return !EnConception() && WidgetAllocated() && FThread != nullptr;
}

TColor TKtGaugeInfinie::CouleurFondCourante() {
    return ParentColor() ? Color() : FCouleurFond;
}

int32_t TKtGaugeInfinie::HauteurPreferee() const {
    return FAnimationType == at3CarresAdmin ? 22 : 168;
}

void TKtGaugeInfinie::SetAnimationType(TProgressionAnimation AValue) {
    if (FAnimationType == AValue) return;
    FAnimationType = AValue;
    MettreAJourProprietes();
}

void TKtGaugeInfinie::SetProgressCaptions(const TProgressCaptions& AValue) {
    // An unchanged value stops here, because an update loads the whole image sequence again.
    if (FProgressCaptions == AValue) return;
    FProgressCaptions = AValue;
    MettreAJourProprietes();
}

void TKtGaugeInfinie::SetJeuCouleur(const TJeuxCouleurs& AValue) {
    FJeuCouleur = AValue;
    MettreAJourProprietes();
}

void TKtGaugeInfinie::DefinirPosition(int32_t AMin, int32_t AMax, int32_t APosition) {
    FMin = std::min(AMin, AMax);
    FMax = std::max(AMin, AMax);
    // The bounds may come in either order: 100, 0 and 130 give the range 0 to 100 and the position
    // 100. With equal bounds there is no range and the position is kept as given.
    FPosition = FMin < FMax ? std::clamp(APosition, FMin, FMax) : APosition;
    if (Verrouiller()) {
        FThread->SyncPosition(FMin, FMax, FPosition);
        Deverrouiller();
    }
}

void TKtGaugeInfinie::Reinitialiser() {
    // The 0 is clamped like any position: in a range from 10 to 50 it becomes 10.
    DefinirPosition(FMin, FMax, 0);
}

void TKtGaugeInfinie::SynchroniserProprietes(int32_t AWaitDisplay) {
    FThread->SyncProps(Handle(), Width(), Height(), KtControlsUtils::DpiCourant(), FJeuCouleur,
                       AWaitDisplay, FAnimationType, FProgressCaptions, CouleurFondCourante());
}

void TKtGaugeInfinie::MettreAJourProprietes() {
    if (!AnimationEnCours()) return;
    // False here can mean that an outer call holds the section already; unlocking is then left to
    // that call.
    const bool verrou = Verrouiller();
    try {
        SynchroniserProprietes(0);
    } catch (...) {
        // Without this a failed update would keep the section, and the thread could not draw
        // again.
        if (verrou) Deverrouiller();
        throw;
    }
    if (verrou) Deverrouiller();
}

void TKtGaugeInfinie::Demarrer() {
    if (EnConception()) return;
    if (!ParentColor() && FDelaiAffichage == 0) SetColor(CouleurFondCourante());
    // Needs a window to post to, and a second start is ignored while a thread exists.
    if (!WidgetAllocated() || FThread) return;
    FSectionCritique = std::make_unique<plateforme::TSectionCritique>();
    FThread = Creer<TAnimationThread>(FSectionCritique.get());
    // Passes the bounds to the new thread, with the position brought back to 0 or to the nearest
    // bound.
    Reinitialiser();
    // Must come before the properties: PreparerImages reads the caption to work out the size of
    // the images.
    FThread->SyncCaptionTitle(FTexte, FTitre);
    SynchroniserProprietes(FDelaiAffichage);
    FThread->SyncStartTime(FThread->Maintenant());
    FThread->Start();
}

void TKtGaugeInfinie::Arreter() {
    if (EnConception()) return;
    if (!ParentColor()) SetColor(FCouleurFondInitiale);
    if (FThread && !FThread->Terminated()) {
        // FThread is emptied first, so a step message still in the queue finds no active thread
        // and is ignored.
        TAnimationThread* thread = std::exchange(FThread, nullptr);
        // Its waits end at once on Terminate; the wait is bounded all the same.
        thread->Terminate();
        plateforme::TObjetAttente* fin[] = {&thread->Handle()};
        const bool finie = plateforme::AttendrePlusieurs(fin, KtGaugeInfinie::DelaiArretThreadMs) ==
                           plateforme::WAIT_OBJECT_0;
        // A thread that ended in time is freed here. One still running takes the section with it
        // and frees itself later; if it ended between the wait and this call, Abandonner returns
        // false and it is freed here after all.
        if (finie || !thread->Abandonner(std::move(FSectionCritique))) thread->Free();
    }
    // Only after the thread is settled; already empty if the section was handed over.
    FSectionCritique.reset();
    FVerrouille = false;
    FImageAnimation->SetSize(0, 0);
    if (WidgetAllocated() && Visible() && !ComponentState().Contient(csDestroying)) Invalidate();
}

void TKtGaugeInfinie::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    // Read after the inherited call, when Color() can reflect the new parent.
    if (ParentColor()) {
        FCouleurFondInitiale = Color();
        FCouleurFond = Color();
    }
}

void TKtGaugeInfinie::ApresRedimensionnement() {
    inherited::ApresRedimensionnement();
    // The buffer and the sequence images depend on the size, so both are made again.
    MettreAJourProprietes();
}

void TKtGaugeInfinie::Paint() {
    inherited::Paint();
    // While the thread runs, its last step covers the still picture.
    if (AnimationEnCours() && !FImageAnimation->Empty())
        Canvas()->Draw(0, 0, FImageAnimation.get());
}

void TKtGaugeInfinie::DessinerBuffer(int32_t, int32_t) {
    if (FThread) return;
    // Borrows the thread's drawing code without starting it. The null section does no harm, as
    // only Execute enters it.
    TAnimationThread* etape = Creer<TAnimationThread>(nullptr);
    etape->SyncPosition(FMin, FMax, EnConception() ? 90 : 0);
    etape->SyncCaptionTitle(FTexte, FTitre);
    etape->SyncPropsSansImages(FJeuCouleur, FAnimationType, FProgressCaptions, FCouleurFondInitiale,
                               KtControlsUtils::DpiCourant());
    // At design time position 90 shows a full quarter arc; at run time the variable arc starts
    // from nothing.
    etape->SetDrawPosition(EnConception() ? 90 : 0);
    try {
        etape->DessinerEtape(GetCanvas());
    } catch (...) {
        etape->Free();
        throw;
    }
    etape->Free();
}

void TKtGaugeInfinie::WndProc(TMessage& AMessage) {
    inherited::WndProc(AMessage);
    if (AMessage.Msg != CM_SHOWINGCHANGED || EnConception()) return;
    // The inherited call has already handled the message. Hiding stops the thread, and showing
    // starts one again only with FStartAuto.
    if (!Showing())
        Arreter();
    else if (FStartAuto && !AnimationEnCours())
        Demarrer();
}

void TKtGaugeInfinie::DestroyHandle() {
    // The thread posts to this window, so it is stopped while the handle still exists.
    Arreter();
    inherited::DestroyHandle();
}

void TKtGaugeInfinie::WMEtapeAnimation(TMessage&) {
    if (!Verrouiller()) return;
    // Only the copy is made under the section; painting later uses FImageAnimation, which the
    // thread does not touch.
    const bool prise = FThread->PrendreEtape(*FImageAnimation);
    Deverrouiller();
    // Only the window is painted again: the still picture in the buffer stays as it is.
    if (!prise) return;
    ++FEtapesPrises;
    TWinControl::Invalidate();
}
