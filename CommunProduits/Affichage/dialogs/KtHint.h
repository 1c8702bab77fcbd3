#pragma once
// The toolkit's hint window: every non-empty hint of the application is laid out and painted
// by TKtHintCommun, as plain text or, when the text begins with the HTML marker, as an
// HTML-subset document; THintManager makes the application use it.

#include "platform/vcl/Bulles.h"

#include <cstdint>
#include <memory>

class TApplication;
class TBitmap;
class THtmlDocument;

class THintManager : public TObject {
    KT_CLASSE(THintManager, TObject)
public:
    // The hide pause that keeps a hint until the mouse leaves its control.
    static constexpr int32_t cPauseMasquageInfinie = 2147483647;

    // Sets the application's hint colour to white.
    THintManager();

    // The application's show-hint handler: a non-empty hint shows in TKtHintCommun.
    void OnShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo);

    // What the graphic application's start-up does with its manager: installs OnShowHint as
    // the application's handler and sets its hint hide pause to cPauseMasquageInfinie.
    // The manager must outlive the application's handler (the application keeps it).
    void Installer(TApplication* AApplication);
};

class TKtHintCommun : public THintWindow {
    KT_CLASSE(TKtHintCommun, THintWindow)
public:
    explicit TKtHintCommun(TComponent* AOwner);
    ~TKtHintCommun() override;

    // Exactly WS_POPUP: no border style.
    void CreateParams(TCreateParams& AParams) override;
    // On the main thread the platform's answer; on any other thread false.
    bool ShouldHideHint() override;
    // Places the window near the mouse cursor inside the work area, then activates it.
    void ActivateHintData(const TRect& ARect, const String& AHint, void* AData) override;
    // The hint's size (origin 0, 0), its back buffer painted; empty without an active form.
    TRect CalcHintRect(int32_t AMaxWidth, const String& AHint, void* AData) override;

    // The back buffer the layout painted (what Paint copies to the screen).
    const TBitmap& Tampon() const { return *FTampon; }
    THtmlDocument& Document() const { return *FDocument; }

protected:
    void Paint() override;
    // Paints nothing: the frame is Paint's.
    void NCPaint(TCanvas& ACanvas) override;

private:
    TRect DisposerHtml(const String& AHint, const TRect& AZone, bool& ATropLarge, bool& ATropHaut);
    TRect DisposerTexte(int32_t AMaxWidth, const String& AHint, const TRect& AZone,
                        bool& ATropLarge, bool& ATropHaut);
    void PreparerTampon(const TRect& ARect);
    void MarquerTroncature(bool ATropLarge, bool ATropHaut);

    std::unique_ptr<THtmlDocument> FDocument;
    std::unique_ptr<TBitmap> FTampon;
    TRect FRectBulle;
    // The width the document was last laid out at (pixels).
    int32_t FLargeurDisposee = 0;
    int32_t FMargeH = 3;
    int32_t FMargeV = 1;
};
