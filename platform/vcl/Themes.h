#pragma once
// Themes: the style-services facade (StyleServices()), the style manager that loads a style
// (a light or dark palette and the colours of the system colours) and applies it to the
// application's Qt widgets, and the style hooks registered per control class, which see a
// control's messages before it while a custom style is active.
//
// A style is a text of "key=value" lines, UTF-8: "Nom" (its name, required), "Base"
// ("clair" or "sombre": the palette it starts from) and system colour identifiers with
// their colour ("clBtnFace=$00303030"); "#" starts a comment line.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Controles.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TCanvas;
class TStream;

class EStyleEngineException : public Exception {
    KT_EXCEPTION(EStyleEngineException, Exception)
};
class ECustomStyleException : public EStyleEngineException {
    KT_EXCEPTION(ECustomStyleException, EStyleEngineException)
};

namespace plateforme {
extern const TChaineRessource RS_StyleInvalide;    // "Le style n'est pas valide : %s"
extern const TChaineRessource RS_StyleIntrouvable; // "Style \"%s\" introuvable"
extern const TChaineRessource RS_StyleDejaCharge;  // "Le style \"%s\" est déjà chargé"
extern const TChaineRessource
    RS_CrochetDejaEnregistre; // "Crochet de style déjà enregistré pour %s"
extern const TChaineRessource
    RS_CrochetNonEnregistre; // "Aucun crochet de style enregistré pour %s"
} // namespace plateforme

// The style's colours the controls ask for.
enum TStyleColor : uint8_t {
    scBorder,
    scButtonNormal,
    scButtonDisabled,
    scEdit,
    scEditDisabled,
    scGenericBackground,
    scListBox,
    scPanel,
    scWindow
};

// The style's text colours.
enum TStyleFont : uint8_t {
    sfButtonTextNormal,
    sfButtonTextDisabled,
    sfEditBoxTextNormal,
    sfEditBoxTextDisabled,
    sfListItemTextNormal,
    sfPanelTextNormal,
    sfPanelTextDisabled,
    sfWindowTextNormal,
    sfWindowTextDisabled
};

// One loaded style, or the system's own ("Windows", the look Qt gives).
class TCustomStyleServices : public TObject {
    KT_CLASSE(TCustomStyleServices, TObject)
public:
    struct TDonnees;
    explicit TCustomStyleServices(std::unique_ptr<TDonnees> ADonnees);
    ~TCustomStyleServices() override;

    // Visual styles are on (always, here), and the facade can answer.
    bool Available() const { return true; }
    bool Enabled() const { return true; }
    // The system's own look, not a loaded style.
    bool IsSystemStyle() const;
    bool IsDark() const;
    String Name() const;
    // A system colour as the style paints it (an RGB colour); any other colour unchanged.
    TColor GetSystemColor(TColor AColor) const;
    TColor GetStyleColor(TStyleColor AColor) const;
    TColor GetStyleFontColor(TStyleFont AFont) const;
    // Fills ARect of the canvas (the control's client coordinates) with the parent's
    // background: its colour through GetSystemColor.
    void DrawParentBackground(TControl* AControl, TCanvas& ACanvas, const TRect& ARect) const;

    const TDonnees& Donnees() const { return *FDonnees; }

private:
    std::unique_ptr<TDonnees> FDonnees;
};
using TStyleServices = TCustomStyleServices;
// The active style.
TCustomStyleServices* StyleServices();

// A style hook: made for a control of a registered class while a custom style is active,
// it sees each of the control's messages first; Handled set by WndProc stops the message.
class TStyleHook : public TObject {
    KT_CLASSE(TStyleHook, TObject)
public:
    explicit TStyleHook(TWinControl* AControl);
    ~TStyleHook() override;

    TWinControl* Control() const { return FControl; }
    // The standard handling: WM_PAINT (when OverridePaint) painted by Paint on the message's
    // canvas, WM_ERASEBKGND (when OverrideEraseBkgnd) by PaintBackground; Handled then.
    virtual void WndProc(TMessage& AMessage);
    // The control's own handling of the message, now.
    void CallDefaultProc(TMessage& AMessage);
    void Invalidate();

    bool Handled = false;
    bool OverridePaint = false;
    bool OverrideEraseBkgnd = false;
    bool DoubleBuffered = false;
    // The colours the hook paints with: the style's window colours at creation.
    TColor Color;
    TColor FontColor;

protected:
    virtual void Paint(TCanvas& ACanvas);
    virtual void PaintBackground(TCanvas& ACanvas);

private:
    TWinControl* FControl;
};

// A hook class: its descriptor and how to make one for a control.
struct TStyleHookClass {
    TClass Classe = nullptr;
    TStyleHook* (*Creer)(TWinControl*) = nullptr;
};
template <class THook>
TStyleHookClass ClasseCrochetStyle() {
    return {THook::ClassInfo(),
            [](TWinControl* AControl) -> TStyleHook* { return new THook(AControl); }};
}

// The class library's hooks that the controls register; behaviour of their own only where
// a control relies on it (the edit's follows the control's font colour).
class TMouseTrackControlStyleHook : public TStyleHook {
    KT_CLASSE(TMouseTrackControlStyleHook, TStyleHook)
public:
    using TStyleHook::TStyleHook;
};
class TButtonStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TButtonStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};
class TCheckBoxStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TCheckBoxStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};
class TRadioButtonStyleHook : public TCheckBoxStyleHook {
    KT_CLASSE(TRadioButtonStyleHook, TCheckBoxStyleHook)
public:
    using TCheckBoxStyleHook::TCheckBoxStyleHook;
};
class TEditStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TEditStyleHook, TMouseTrackControlStyleHook)
public:
    explicit TEditStyleHook(TWinControl* AControl);
};
class TComboBoxStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TComboBoxStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
    // The messages of the dropped-down list; the list's own handling unless Handled.
    virtual void ListBoxWndProc(TMessage& AMessage);
};
class TListBoxStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TListBoxStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};
class TScrollBoxStyleHook : public TStyleHook {
    KT_CLASSE(TScrollBoxStyleHook, TStyleHook)
public:
    using TStyleHook::TStyleHook;
};
class TTabControlStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TTabControlStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};
class TToolBarStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TToolBarStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};
class TTrackBarStyleHook : public TMouseTrackControlStyleHook {
    KT_CLASSE(TTrackBarStyleHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};

// The hooks of the system's own windows, by window class name ("#32768" the popup menus,
// "#32770" the dialog boxes): unregistered, those windows keep the system's look.
class TSysStyleHook : public TObject {
    KT_CLASSE(TSysStyleHook, TObject)
};
class TSysPopupStyleHook : public TSysStyleHook {
    KT_CLASSE(TSysPopupStyleHook, TSysStyleHook)
};
class TSysDialogStyleHook : public TSysStyleHook {
    KT_CLASSE(TSysDialogStyleHook, TSysStyleHook)
};
using TSysStyleHookClass = TClass;

class TCustomStyleEngine : public TObject {
    KT_CLASSE(TCustomStyleEngine, TObject)
public:
    // A second registration of the same pair raises EStyleEngineException; the last hook
    // registered for a class is the one used, looked up from the control's class upwards.
    static void RegisterStyleHook(TClass AControlClass, TStyleHookClass AHookClass);
    static void UnRegisterStyleHook(TClass AControlClass, TStyleHookClass AHookClass);
    static void RegisterSysStyleHook(const String& AWindowClass, TSysStyleHookClass AHookClass);
    static void UnRegisterSysStyleHook(const String& AWindowClass, TSysStyleHookClass AHookClass);
    static bool SysStyleHookRegistered(const String& AWindowClass);
    // The hook class that a control gets; Classe null when none.
    static TStyleHookClass FindStyleHook(TClass AControlClass);
    // The hook now attached to a control; null when none.
    static TStyleHook* StyleHookOf(TWinControl* AControl);
};
class TStyleEngine : public TCustomStyleEngine {
    KT_CLASSE(TStyleEngine, TCustomStyleEngine)
};

enum TSystemHook : uint8_t { shMenus, shDialogs, shToolTips };
KT_INFOS_ENUMERATION(TSystemHook, shMenus, shDialogs, shToolTips)
using TSystemHooks = Ensemble<TSystemHook>;

using TStyleServicesHandle = TCustomStyleServices*;

class TStyleManager {
public:
    // Load a style and keep it among the loaded ones (by its name); ECustomStyleException
    // for a text that is no style, EStyleEngineException for a name already loaded,
    // EResNotFound / EFOpenError for a missing resource or file.
    static TStyleServicesHandle LoadFromFile(const String& AFileName);
    static TStyleServicesHandle LoadFromResource(plateforme::THandleModule AInstance,
                                                 const String& AResourceName,
                                                 const String& AResourceType = u"VCLSTYLE");
    static TStyleServicesHandle LoadFromStream(TStream& AStream);
    // Makes the style active: its palette given to the application's widgets (the system's
    // own for the windows whose system hooks are off), the hooks attached to the controls.
    static void SetStyle(TStyleServicesHandle AHandle);
    // By name; EStyleEngineException when none has it.
    static void SetStyle(const String& AName);
    static bool TrySetStyle(const String& AName);
    static bool IsCustomStyleActive();
    static TCustomStyleServices* ActiveStyle();
    static TCustomStyleServices* SystemStyle();
    static std::vector<String> StyleNames();
    static TSystemHooks SystemHooks();
    static void SetSystemHooks(TSystemHooks AHooks);
    static TCustomStyleEngine* Engine();
};

namespace plateforme {
// The built-in light and dark styles' texts, for the program's resources.
std::string_view TexteStyleClair();
std::string_view TexteStyleSombre();
// Back to the system style with the default hooks, every loaded style forgotten (tests).
void ReinitialiserStyles();
// Whether a control paints its system colours with the active style's: a custom style is
// active and its StyleElements ask for the style's client or font colours.
bool SuitLeStyle(const TControl* AControle);
// The same for one element: seClient for the background, seFont for the text.
bool SuitLeStyle(const TControl* AControle, TStyleElement AElement);
// A control's colour for its Qt palette (0xAARRGGBB, opaque), a system colour taken from the
// active style when AElement follows it.
uint32_t CouleurArgbSelonStyle(const TControl* AControle, TStyleElement AElement, TColor AColor);
} // namespace plateforme
