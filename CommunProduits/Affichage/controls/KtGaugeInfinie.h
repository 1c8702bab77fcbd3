#pragma once
// The toolkit's waiting animation and the thread that animates it. The thread draws each step
// into a bitmap of its own and posts a message to the gauge's window; the main thread takes
// the finished picture under the shared critical section and paints it, so nothing is drawn
// on a window off the main thread and the animation goes on while the main thread waits,
// as long as it takes its messages.

#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"
#include "CommunProduits/Affichage/controls/KtProgressionTypes.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Messages.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TBitmap;
class TCanvas;
class TGraphiquesGdiPlus;

namespace KtGaugeInfinie {
// Posted by the thread to the gauge's window when a step is ready to be shown.
constexpr uint32_t WM_ETAPEANIMATION = WM_USER + 0x152;
// The longest the gauge waits for its thread to end when it stops it.
constexpr uint32_t DelaiArretThreadMs = 2000;
} // namespace KtGaugeInfinie

class TAnimationThread : public TThread {
    KT_CLASSE(TAnimationThread, TThread)
public:
    // Suspended; the section is the gauge's, shared, not owned.
    explicit TAnimationThread(plateforme::TSectionCritique* ACriticalSection);
    ~TAnimationThread() override;

    // Every operation below but the drawing is called on the main thread with the section
    // held, or before the thread starts.
    // The window the steps are announced to, the picture's size and looks. APPI scales the
    // lengths given at 96 dpi; the dark theme is read here, on the main thread.
    void SyncProps(HWND AWnd, int32_t AWidth, int32_t AHeight, int32_t APPI,
                   const TJeuxCouleurs& AJeuCouleur, int32_t AWaitDisplay,
                   TProgressionAnimation AAnimationType, const TProgressCaptions& ACaptionsType,
                   TColor ABkgGroundColor);
    void SyncPosition(int32_t AMin, int32_t AMax, int32_t APosition);
    void SyncCaptionTitle(const String& AValue, const String& ATitle);
    void SyncStartTime(TDateTime AStartAtTime) { FStartAtTime = AStartAtTime; }
    // The looks alone, for a still step drawn without a thread (no window, no images).
    void SyncPropsSansImages(const TJeuxCouleurs& AJeuCouleur, TProgressionAnimation AType,
                             const TProgressCaptions& ACaptionsType, TColor ABkgGroundColor,
                             int32_t APPI);
    // Called by the gauge when its bounded wait for the end ran out: the thread, still
    // running, takes the section over and frees itself once its body ends. False when the
    // body ended meanwhile (the caller frees the thread then).
    bool Abandonner(std::unique_ptr<plateforme::TSectionCritique> ASection);
    // Copies the last finished step into ADest; false when none came since the last call.
    bool PrendreEtape(TBitmap& ADest);

    // One step drawn on ACanvas over its clip rectangle; the phase moves on.
    void DessinerEtape(TCanvas* ACanvas);

    int32_t DrawPosition() const { return FDrawPosition; }
    void SetDrawPosition(int32_t AValue) { FDrawPosition = AValue; }
    int32_t BmpIndex() const { return FBmpIndex; }
    size_t NombreImages() const { return FBmpArray.size(); }
    const TBitmap* Image(size_t AIndex) const { return FBmpArray[AIndex].get(); }
    // The turns of the thread's loop and the steps it drew so far, from any thread; the
    // event is signalled at the end of each turn.
    uint64_t Tours() const { return FTours.load(); }
    uint64_t EtapesDessinees() const { return FEtapes.load(); }
    plateforme::TEvenement& TourFait() { return FTourFait; }
    // Where "now" is read for the elapsed time (the wall clock by default).
    std::function<TDateTime()> Maintenant;

    // The sides of the pictures, as the layout computes them.
    static int32_t TailleImageAnneau(int32_t AH);
    static TSize TailleImageCube(int32_t AWidth, int32_t AHeight);
    // The ring's thickness for a square of that height, at that resolution.
    static int32_t EpaisseurAnneau(int32_t AH, int32_t APPI);
    // The angle of the position: degrees from the positive x axis, -90 being the top.
    static double AngleDepuisPosition(int64_t APosition, int64_t AMin, int64_t AMax);
    // The texts of the captions (lines joined by CR LF), empty when none applies.
    String TexteLegende(TDateTime AMaintenant) const;

protected:
    void Execute() override;
    void TerminatedSet() override;

private:
    // One turn of the loop, the section held: how long to wait before the next one.
    uint32_t Tour();
    void PreparerImages();
    void DessinerAnimation(TCanvas* ACanvas, const TRect& ARect, bool AAvecCadre);
    void DessinerArcVariable(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanvas, const TRect& R);
    void DessinerSecteur(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanvas, const TRect& R,
                         double ADepart, double ABalayage, TColor ACouleur);
    void DessinerTextes(TCanvas* ACanvas, const TRect& R, const TBitmap* AImage);
    void Dessiner3Carres(TCanvas* ACanvas, const TRect& AClip);
    int32_t Dpi(int32_t ALongueur) const;

    HWND FWnd = nullptr;
    int32_t FBmpIndex = 0;
    int32_t FValue = 0;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FDrawPosition = 0;
    plateforme::TSectionCritique* FGaugeCriticalSection;
    std::unique_ptr<TBitmap> FBmpBuffer;
    TProgressionAnimation FAnimationType = at3CarresAdmin;
    TProgressCaptions FCaptions;
    TDateTime FStartAtTime = 0;
    TJeuxCouleurs FJeuCouleur;
    bool FState2 = false;
    int32_t FWaitDisplay = 0;
    std::vector<std::unique_ptr<TBitmap>> FBmpArray;
    TColor FBkgGroundColor = clWhite;
    String FCaptionTitle;
    // Resolved on the main thread: the resolution and the squares' red of the theme.
    int32_t FPPI = 96;
    TColor FRouge = 0x1E00DC;
    TColor FRougeClair = 0x918BF5;
    // A finished step not yet taken by the gauge (a message is on its way).
    bool FEtapePrete = false;
    std::atomic<uint64_t> FTours{0};
    std::atomic<uint64_t> FEtapes{0};
    plateforme::TEvenement FTourFait{false, false};
    // Counts the turns between two images of the sequence.
    int32_t FToursImage = 0;
    // Ends the waits between steps at once when the thread is told to stop.
    plateforme::TEvenement FReveil{false, false};
    // The end of the body and the hand-over of Abandonner.
    std::mutex FVerrouFin;
    bool FCorpsFini = false;
    bool FAbandonne = false;
    std::unique_ptr<plateforme::TSectionCritique> FSectionAbandonnee;
};

class TKtGaugeInfinie : public TKtDoubleBufferedCtrl {
    KT_CLASSE(TKtGaugeInfinie, TKtDoubleBufferedCtrl)
    KT_TABLE_MESSAGES(TKtGaugeInfinie)
public:
    explicit TKtGaugeInfinie(TComponent* AOwner);
    ~TKtGaugeInfinie() override;

    void Demarrer();
    void Arreter();
    void DefinirPosition(int32_t AMin, int32_t AMax, int32_t APosition);
    void Reinitialiser();
    int32_t HauteurPreferee() const;
    bool AnimationEnCours();
    TColor CouleurFondCourante();

    TProgressionAnimation AnimationType() const { return FAnimationType; }
    void SetAnimationType(TProgressionAnimation AValue);
    const TProgressCaptions& ProgressCaptions() const { return FProgressCaptions; }
    void SetProgressCaptions(const TProgressCaptions& AValue);
    bool StartAuto() const { return FStartAuto; }
    void SetStartAuto(bool AValue) { FStartAuto = AValue; }

    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    int32_t Position() const { return FPosition; }
    const TJeuxCouleurs& JeuCouleur() const { return FJeuCouleur; }
    void SetJeuCouleur(const TJeuxCouleurs& AValue);
    // A text, and a title put before it, drawn under the animation; taken at the start.
    const String& Texte() const { return FTexte; }
    void SetTexte(const String& AValue) { FTexte = AValue; }
    const String& Titre() const { return FTitre; }
    void SetTitre(const String& AValue) { FTitre = AValue; }
    int32_t DelaiAffichage() const { return FDelaiAffichage; }
    void SetDelaiAffichage(int32_t AValue) { FDelaiAffichage = AValue; }

    // The running thread (null when stopped), and the last step it gave.
    TAnimationThread* Thread() const { return FThread; }
    const TBitmap* ImageAnimation() const { return FImageAnimation.get(); }
    // The steps taken from the thread since the gauge was made.
    uint64_t EtapesPrises() const { return FEtapesPrises; }

    void SetParent(TWinControl* AParent) override;
    void ApresRedimensionnement() override;

protected:
    void DessinerBuffer(int32_t AWidth, int32_t AHeight) override;
    void Paint() override;
    void WndProc(TMessage& AMessage) override;
    void DestroyHandle() override;

private:
    bool ThreadActif() const;
    bool Verrouiller();
    void Deverrouiller();
    void MettreAJourProprietes();
    void SynchroniserProprietes(int32_t AWaitDisplay);
    void WMEtapeAnimation(TMessage& AMessage);
    bool EnConception() const;

    TAnimationThread* FThread = nullptr;
    bool FStartAuto = false;
    std::unique_ptr<plateforme::TSectionCritique> FSectionCritique;
    bool FVerrouille = false;
    TProgressionAnimation FAnimationType = at3CarresAdmin;
    TProgressCaptions FProgressCaptions;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    TJeuxCouleurs FJeuCouleur;
    int32_t FDelaiAffichage = 0;
    String FTexte;
    String FTitre;
    TColor FCouleurFondInitiale;
    TColor FCouleurFond;
    // The last step the thread gave, shown while it runs.
    std::unique_ptr<TBitmap> FImageAnimation;
    uint64_t FEtapesPrises = 0;
};
