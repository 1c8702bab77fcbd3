/*
 * Loads visual styles from a small key=value text, makes one of them the active look of the
 * process, and puts paint hooks on the controls while a custom style is active. A style's text
 * goes through Analyser into a TDonnees, which Garder wraps in a TCustomStyleServices and keeps;
 * TStyleManager::SetStyle then switches the colour translation, the Qt palette and the hooks over
 * to it. All of this shares the single TEtatStyles given by Etat(). A hook sits in front of its
 * control's window procedure: it sees each message first, and those it doesn't handle go on to the
 * control.
 */
#include "platform/vcl/Themes.h"

#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/CouleursQt.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace plateforme {
KT_CHAINE_RESSOURCE(RS_StyleInvalide, u"Le style n'est pas valide : %s");
KT_CHAINE_RESSOURCE(RS_StyleIntrouvable, u"Style \"%s\" introuvable");
KT_CHAINE_RESSOURCE(RS_StyleDejaCharge, u"Le style \"%s\" est déjà chargé");
KT_CHAINE_RESSOURCE(RS_CrochetDejaEnregistre, u"Crochet de style déjà enregistré pour %s");
KT_CHAINE_RESSOURCE(RS_CrochetNonEnregistre, u"Aucun crochet de style enregistré pour %s");
} // namespace plateforme

// What one style is made of. Analyser fills it from text, Etat() fills the built-in one by hand,
// and after that the code here only reads it.
struct TCustomStyleServices::TDonnees {
    String Nom;
    // Set only for the built-in style: a loaded style stays a custom one even when it gives no
    // colour at all, so it still gets hooks and its own palette.
    bool Systeme = false;
    // Reported by IsDark and used for nothing else here: Base=sombre changes no colour by itself.
    bool Sombre = false;
    // The system colours the style gives, by COLOR_ index; the others keep the system's.
    std::map<int32_t, TColor> Couleurs;
};

namespace {

// With no colour line, every lookup in this style falls back to ColorToRGB.
constexpr std::string_view kStyleClair = "# Light style: the system's colours.\n"
                                         "Nom=Clair\n"
                                         "Base=clair\n";

// Values are in TColor order, blue then green then red: $00A06A2B is blue A0, green 6A, red 2B.
constexpr std::string_view kStyleSombre = "# Dark style.\n"
                                          "Nom=Sombre\n"
                                          "Base=sombre\n"
                                          "clWindow=$00202020\n"
                                          "clWindowText=$00F0F0F0\n"
                                          "clBtnFace=$00303030\n"
                                          "clBtnText=$00F0F0F0\n"
                                          "clBtnHighlight=$00505050\n"
                                          "clBtnShadow=$00181818\n"
                                          "cl3DLight=$00404040\n"
                                          "cl3DDkShadow=$00101010\n"
                                          "clHighlight=$00A06A2B\n"
                                          "clHighlightText=$00FFFFFF\n"
                                          "clGrayText=$00808080\n"
                                          "clMenu=$002B2B2B\n"
                                          "clMenuText=$00F0F0F0\n"
                                          "clInfoBk=$00383838\n"
                                          "clInfoText=$00F0F0F0\n"
                                          "clHotLight=$00FFB070\n";

// Strips spaces and tabs from both ends, and also a carriage return from the right end, so that
// CRLF text reads like LF text. A blank line gives an empty string, because the second loop stops
// at debut.
String Tronquer(const String& ATexte) {
    size_t debut = 0, fin = ATexte.size();
    while (debut < fin && (ATexte[debut] == u' ' || ATexte[debut] == u'\t'))
        ++debut;
    while (fin > debut &&
           (ATexte[fin - 1] == u' ' || ATexte[fin - 1] == u'\t' || ATexte[fin - 1] == u'\r'))
        --fin;
    return ATexte.substr(debut, fin - debut);
}

// The reason put in the message is the trimmed line at fault, or the word Nom when the style has
// no name.
[[noreturn]] void Invalide(const String& ARaison) {
    throw ECustomStyleException(Format(plateforme::RS_StyleInvalide, {ARaison}));
}

// Turns UTF-8 style text into a TDonnees or throws ECustomStyleException. Keys are case-sensitive,
// a repeated key keeps its last value, and a # starts a comment only at the beginning of a line.
std::unique_ptr<TCustomStyleServices::TDonnees> Analyser(std::string_view AOctets) {
    auto donnees = std::make_unique<TCustomStyleServices::TDonnees>();
    const String texte = plateforme::DeUtf8(AOctets);
    size_t debut = 0;
    // The <= lets the last line be read without a final newline and still ends: for "Nom=X\n" (6
    // units) the first pass sets debut to 6, the second reads an empty line and sets it to 7.
    while (debut <= texte.size()) {
        size_t fin = texte.find(u'\n', debut);
        if (fin == String::npos) fin = texte.size();
        const String ligne = Tronquer(texte.substr(debut, fin - debut));
        debut = fin + 1;
        if (ligne.empty() || ligne[0] == u'#') continue;
        // Only the first = separates key and value; a later one belongs to the value.
        const size_t egal = ligne.find(u'=');
        if (egal == String::npos) Invalide(ligne);
        const String cle = Tronquer(ligne.substr(0, egal));
        const String valeur = Tronquer(ligne.substr(egal + 1));
        if (cle == u"Nom") {
            donnees->Nom = valeur;
        } else if (cle == u"Base") {
            if (valeur != u"clair" && valeur != u"sombre") Invalide(ligne);
            donnees->Sombre = valeur == u"sombre";
        } else {
            TColor systeme = 0;
            // The key must be a system colour, with FF as its top byte. clBtnFace (FF00000F)
            // passes, while clRed (000000FF) is a known name but a plain colour, so its line is
            // refused.
            if (!IdentToColor(cle, systeme) || (static_cast<uint32_t>(systeme) & 0xFF000000u) !=
                                                   static_cast<uint32_t>(clSystemColor))
                Invalide(ligne);
            TColor couleur = 0;
            // A bad value is reported like the other format errors, with the whole line, instead
            // of letting StringToColor's own exception out.
            try {
                couleur = StringToColor(valeur);
            } catch (const Exception&) {
                Invalide(ligne);
            }
            // The low byte is the index: clWindow (FF000005) is stored under 5. The colour is
            // resolved to RGB now, so a value that names a system colour is fixed at load time and
            // lookups can return it as it is.
            donnees->Couleurs[static_cast<int32_t>(systeme & 0xFF)] =
                static_cast<TColor>(ColorToRGB(couleur));
        }
    }
    // Garder and TrySetStyle identify a style by its name, so a style without one can't be kept.
    if (donnees->Nom.empty()) Invalide(u"Nom");
    return donnees;
}

// Everything the styles share, created once by Etat(). Attaches and Enveloppes use control
// addresses as keys, so ControleDetruit has to remove a control's entries when it goes.
struct TEtatStyles {
    std::unique_ptr<TCustomStyleServices> Systeme;
    // Owns the loaded styles. Handles point to the objects and not to the vector's slots, so they
    // stay valid when the vector grows; ReinitialiserStyles ends them.
    std::vector<std::unique_ptr<TCustomStyleServices>> Charges;
    // Never null once Etat() has built the state: it points to Systeme or to one of Charges, and
    // owns nothing.
    TCustomStyleServices* Actif = nullptr;
    TSystemHooks Crochets{shMenus, shDialogs, shToolTips};
    // Hook classes by control class, the last registered last.
    std::map<TClass, std::vector<TStyleHookClass>> ParClasse;
    // System window class name to the hooks registered for it. An entry with an empty set isn't
    // left behind, since SysStyleHookRegistered tests only that the entry exists.
    std::map<String, std::set<TSysStyleHookClass>> Systemes;
    // The hooks attached now, and the controls whose window procedure leads to them.
    std::map<TWinControl*, std::unique_ptr<TStyleHook>> Attaches;
    // The procedure each control had before its wrapper was installed. The entry outlives the
    // hook, and its presence means that the control is already wrapped.
    std::map<TWinControl*, TWndMethod> Enveloppes;
    // Told of the controls' destruction once, and the filter that hooks polished controls.
    bool AbonneDestructions = false;
    // Belongs to the application object and goes with it; the QPointer then turns null and
    // InstallerFiltre can make another for a new application.
    QPointer<QObject> Filtre;
    // Tells whether PaletteSysteme holds the palette found before the first style was applied. It
    // is taken once, as later on the application's palette may be a style's.
    bool PaletteSauvee = false;
    QPalette PaletteSysteme;
    std::unique_ptr<TStyleEngine> Moteur;
};

// #32768 is the window class of Windows menus and #32770 that of dialogs. The state is a parameter
// because Etat() calls this while building its static, when a call back to Etat() would re-enter
// that initialisation.
void DefautsSystemes(TEtatStyles& AEtat) {
    AEtat.Systemes.clear();
    AEtat.Systemes[u"#32768"].insert(TSysPopupStyleHook::ClassInfo());
    AEtat.Systemes[u"#32770"].insert(TSysDialogStyleHook::ClassInfo());
}

TEtatStyles& Etat() {
    static TEtatStyles etat = [] {
        TEtatStyles e;
        auto donnees = std::make_unique<TCustomStyleServices::TDonnees>();
        donnees->Nom = u"Windows";
        donnees->Systeme = true;
        // Actif is taken from the heap object, so it stays right when e is moved into the static.
        e.Systeme = std::make_unique<TCustomStyleServices>(std::move(donnees));
        e.Actif = e.Systeme.get();
        e.Moteur = std::make_unique<TStyleEngine>();
        DefautsSystemes(e);
        return e;
    }();
    return etat;
}

// The active style's own colour of a system colour index, for the colour translation.
bool CouleurStyleActif(int32_t AIndex, TColorRef& ARgb) {
    const auto& couleurs = Etat().Actif->Donnees().Couleurs;
    const auto place = couleurs.find(AIndex);
    if (place == couleurs.end()) return false;
    ARgb = static_cast<TColorRef>(place->second);
    return true;
}

// Builds a Qt palette from a style's system colours. A colour the style doesn't give comes out as
// the system's through GetSystemColor.
QPalette PaletteDe(const TCustomStyleServices& AStyle) {
    auto c = [&](TColor ASysteme) {
        return plateforme::CouleurQColor(AStyle.GetSystemColor(ASysteme));
    };
    QPalette p;
    p.setColor(QPalette::Window, c(clBtnFace));
    p.setColor(QPalette::WindowText, c(clWindowText));
    p.setColor(QPalette::Base, c(clWindow));
    p.setColor(QPalette::AlternateBase, c(clBtnFace));
    p.setColor(QPalette::Text, c(clWindowText));
    p.setColor(QPalette::Button, c(clBtnFace));
    p.setColor(QPalette::ButtonText, c(clBtnText));
    p.setColor(QPalette::Light, c(clBtnHighlight));
    p.setColor(QPalette::Midlight, c(cl3DLight));
    p.setColor(QPalette::Dark, c(clBtnShadow));
    p.setColor(QPalette::Shadow, c(cl3DDkShadow));
    p.setColor(QPalette::Highlight, c(clHighlight));
    p.setColor(QPalette::HighlightedText, c(clHighlightText));
    p.setColor(QPalette::ToolTipBase, c(clInfoBk));
    p.setColor(QPalette::ToolTipText, c(clInfoText));
    p.setColor(QPalette::Link, c(clHotLight));
    p.setColor(QPalette::PlaceholderText, c(clGrayText));
    // setColor without a group writes all the groups, so the grey of disabled text has to come
    // after the general colours or they would overwrite it.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c(clGrayText));
    return p;
}

// A palette whose every colour counts as set, so that a class's palette does not fall back
// to the application's.
QPalette Resolue(const QPalette& APalette) {
    QPalette p;
    // The real groups and roles come before NColorGroups and NColorRoles. Setting each brush by
    // hand is what marks it as set; a plain copy would keep APalette's own marks.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto groupe = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            p.setBrush(groupe, role, APalette.brush(groupe, role));
        }
    return p;
}

// Gives the application the active style's palette, and the system palette to the window kinds
// left out of it. Without a QApplication it does nothing, and doesn't count the system palette as
// saved.
void AppliquerPalette() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    TEtatStyles& etat = Etat();
    if (!etat.PaletteSauvee) {
        etat.PaletteSysteme = QApplication::palette();
        etat.PaletteSauvee = true;
    }
    if (etat.Actif->IsSystemStyle()) {
        QApplication::setPalette(etat.PaletteSysteme);
        return;
    }
    // This call has to come before the ones with a class name: setting the application's palette
    // drops the class palettes set earlier. That is also how the exceptions below disappear when
    // the style or the hooks change.
    QApplication::setPalette(PaletteDe(*etat.Actif));
    // The system's windows whose hooks are off keep the system's look.
    if (!etat.Crochets.Contient(shMenus) || !TCustomStyleEngine::SysStyleHookRegistered(u"#32768"))
        QApplication::setPalette(Resolue(etat.PaletteSysteme), "QMenu");
    if (!etat.Crochets.Contient(shDialogs) ||
        !TCustomStyleEngine::SysStyleHookRegistered(u"#32770"))
        QApplication::setPalette(Resolue(etat.PaletteSysteme), "QDialog");
    if (!etat.Crochets.Contient(shToolTips))
        QApplication::setPalette(Resolue(etat.PaletteSysteme), "QTipLabel");
}

// The controls that set their own Qt colours make them again (a peer's control only: the
// other widgets follow the application's palette).
void NotifierChangementStyle() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    // Handlers of CM_STYLECHANGED may destroy widgets, so the list is made first, with QPointers,
    // and each widget and its control are looked up again just before the message.
    std::vector<QPointer<QWidget>> widgets;
    for (QWidget* w : QApplication::allWidgets())
        if (TWinControl::ControleDeWidget(w) != nullptr) widgets.emplace_back(w);
    for (const QPointer<QWidget>& w : widgets)
        if (TWinControl* controle = w ? TWinControl::ControleDeWidget(w) : nullptr)
            controle->Perform(CM_STYLECHANGED, 0, 0);
}

// --- hooks attached to controls ---------------------------------------------------------------

void DetacherCrochet(TWinControl* AControle) {
    Etat().Attaches.erase(AControle);
}

// The Enveloppes entry must go too: a new control allocated at the same address would otherwise be
// taken for one already wrapped, and its hook would receive no message.
void ControleDetruit(TControl* AControle) {
    auto* w = dynamic_cast<TWinControl*>(AControle);
    if (w == nullptr) return;
    DetacherCrochet(w);
    Etat().Enveloppes.erase(w);
}

// Gives a control the hook registered for its class or its nearest ancestor. Calling it again for
// a hooked control does nothing, so the filter and ActualiserCrochets can both reach the same
// control.
void AttacherCrochet(TWinControl* AControle) {
    TEtatStyles& etat = Etat();
    if (etat.Actif->IsSystemStyle() || etat.Attaches.count(AControle) != 0) return;
    const TStyleHookClass classe = TCustomStyleEngine::FindStyleHook(AControle->ClassType());
    if (classe.Creer == nullptr) return;
    if (!etat.AbonneDestructions) {
        plateforme::AbonnerDestructionControles(&ControleDetruit);
        etat.AbonneDestructions = true;
    }
    // The wrapper is installed once per control, whatever number of hooks come and go. A second
    // one would wrap the first and show the same message to the hook twice.
    if (etat.Enveloppes.count(AControle) == 0) {
        TWndMethod precedente = AControle->WindowProc;
        etat.Enveloppes[AControle] = precedente;
        AControle->WindowProc = [AControle, precedente](TMessage& AMessage) {
            // The hook is looked up for each message and not captured, because a style change or
            // an unregistration destroys it while the wrapper stays.
            auto place = Etat().Attaches.find(AControle);
            if (place != Etat().Attaches.end()) {
                TStyleHook* crochet = place->second.get();
                // Cleared before each message; a value left from the previous one would keep this
                // message from the control.
                crochet->Handled = false;
                crochet->WndProc(AMessage);
                if (crochet->Handled) return;
            }
            precedente(AMessage);
        };
    }
    etat.Attaches[AControle].reset(classe.Creer(AControle));
}

// Every control with a peer gets its hook when it is polished (before it first shows).
class TFiltreCrochets : public QObject {
public:
    using QObject::QObject;
    // Installed on the application, so it sees the events of its objects. It returns false so that
    // the widget still receives its Polish event, and under the system style it lets everything
    // pass.
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        if (AEvenement->type() == QEvent::Polish && !Etat().Actif->IsSystemStyle())
            if (auto* widget = qobject_cast<QWidget*>(AObjet))
                if (TWinControl* c = TWinControl::ControleDeWidget(widget)) AttacherCrochet(c);
        return false;
    }
};

void InstallerFiltre() {
    QPointer<QObject>& filtre = Etat().Filtre;
    if (filtre.isNull() && QCoreApplication::instance() != nullptr) {
        filtre = new TFiltreCrochets(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filtre);
    }
}

// Brings the hooks in line with the active style. The filter takes care of controls polished
// later; the loop is for those that exist already and may have had their Polish event.
void ActualiserCrochets() {
    TEtatStyles& etat = Etat();
    if (etat.Actif->IsSystemStyle()) {
        etat.Attaches.clear();
        return;
    }
    InstallerFiltre();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    for (QWidget* widget : QApplication::allWidgets())
        if (TWinControl* c = TWinControl::ControleDeWidget(widget)) AttacherCrochet(c);
}

// Takes ownership of a parsed style and gives the handle callers use. Names must be unique, the
// system style's included, because TrySetStyle searches by name; a refused style is destroyed with
// the exception.
TCustomStyleServices* Garder(std::unique_ptr<TCustomStyleServices::TDonnees> ADonnees) {
    TEtatStyles& etat = Etat();
    for (const auto& style : etat.Charges)
        if (style->Name() == ADonnees->Nom)
            throw EStyleEngineException(Format(plateforme::RS_StyleDejaCharge, {ADonnees->Nom}));
    if (ADonnees->Nom == etat.Systeme->Name())
        throw EStyleEngineException(Format(plateforme::RS_StyleDejaCharge, {ADonnees->Nom}));
    etat.Charges.push_back(std::make_unique<TCustomStyleServices>(std::move(ADonnees)));
    return etat.Charges.back().get();
}

} // namespace

// --- TCustomStyleServices ------------------------------------------------------------------------

KT_DEFINIR_CLASSE(EStyleEngineException, Exception)
KT_DEFINIR_CLASSE(ECustomStyleException, EStyleEngineException)
KT_DEFINIR_CLASSE(TCustomStyleServices, TObject)

TCustomStyleServices::TCustomStyleServices(std::unique_ptr<TDonnees> ADonnees)
    : FDonnees(std::move(ADonnees)) {}
TCustomStyleServices::~TCustomStyleServices() = default;

bool TCustomStyleServices::IsSystemStyle() const {
    return FDonnees->Systeme;
}
bool TCustomStyleServices::IsDark() const {
    return FDonnees->Sombre;
}
String TCustomStyleServices::Name() const {
    return FDonnees->Nom;
}

// Under the system style the colour comes back untouched, system constants included. A custom
// style translates constants only: in the dark style clBtnFace (FF00000F) has index 15 and gives
// $00303030, while an ordinary RGB colour passes unchanged.
TColor TCustomStyleServices::GetSystemColor(TColor AColor) const {
    if (FDonnees->Systeme ||
        (static_cast<uint32_t>(AColor) & 0xFF000000u) != static_cast<uint32_t>(clSystemColor))
        return AColor;
    const auto place = FDonnees->Couleurs.find(static_cast<int32_t>(AColor & 0xFF));
    if (place != FDonnees->Couleurs.end()) return place->second;
    return static_cast<TColor>(ColorToRGB(AColor));
}

// Maps a style element to a system colour, then to the style's value for it: scPanel is clBtnFace,
// so $00303030 in the dark style. The final ColorToRGB matters for the system style, where
// GetSystemColor returns the constant itself; callers get RGB in both cases.
TColor TCustomStyleServices::GetStyleColor(TStyleColor AColor) const {
    TColor systeme = clWindow;
    switch (AColor) {
    case scBorder:
        systeme = clBtnShadow;
        break;
    case scButtonNormal:
    case scButtonDisabled:
    case scGenericBackground:
    case scPanel:
        systeme = clBtnFace;
        break;
    case scEditDisabled:
        systeme = clBtnFace;
        break;
    case scEdit:
    case scListBox:
    case scWindow:
        systeme = clWindow;
        break;
    }
    return static_cast<TColor>(ColorToRGB(GetSystemColor(systeme)));
}

// Works like GetStyleColor, for text: the disabled variants share clGrayText, buttons use
// clBtnText and the rest clWindowText.
TColor TCustomStyleServices::GetStyleFontColor(TStyleFont AFont) const {
    TColor systeme = clWindowText;
    switch (AFont) {
    case sfButtonTextNormal:
        systeme = clBtnText;
        break;
    case sfButtonTextDisabled:
    case sfEditBoxTextDisabled:
    case sfPanelTextDisabled:
    case sfWindowTextDisabled:
        systeme = clGrayText;
        break;
    case sfEditBoxTextNormal:
    case sfListItemTextNormal:
    case sfPanelTextNormal:
    case sfWindowTextNormal:
        systeme = clWindowText;
        break;
    }
    return static_cast<TColor>(ColorToRGB(GetSystemColor(systeme)));
}

// Fills with the parent's colour as the style translates it, or with clBtnFace when there is no
// control or no parent. The canvas gets its brush colour and style back.
void TCustomStyleServices::DrawParentBackground(TControl* AControl, TCanvas& ACanvas,
                                                const TRect& ARect) const {
    TWinControl* parent = AControl != nullptr ? AControl->Parent() : nullptr;
    const TColor fond = parent != nullptr ? parent->Color() : clBtnFace;
    const TBrushStyle style = ACanvas.Brush()->Style();
    const TColor couleur = ACanvas.Brush()->Color();
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(GetSystemColor(fond));
    ACanvas.FillRect(ARect);
    ACanvas.Brush()->SetColor(couleur);
    ACanvas.Brush()->SetStyle(style);
}

TCustomStyleServices* StyleServices() {
    return Etat().Actif;
}

// --- TStyleHook
// ------------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TStyleHook, TObject)
KT_DEFINIR_CLASSE(TMouseTrackControlStyleHook, TStyleHook)
KT_DEFINIR_CLASSE(TButtonStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TCheckBoxStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TRadioButtonStyleHook, TCheckBoxStyleHook)
KT_DEFINIR_CLASSE(TEditStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TComboBoxStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TListBoxStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TScrollBoxStyleHook, TStyleHook)
KT_DEFINIR_CLASSE(TTabControlStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TToolBarStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TTrackBarStyleHook, TMouseTrackControlStyleHook)
KT_DEFINIR_CLASSE(TSysStyleHook, TObject)
KT_DEFINIR_CLASSE(TSysPopupStyleHook, TSysStyleHook)
KT_DEFINIR_CLASSE(TSysDialogStyleHook, TSysStyleHook)
KT_DEFINIR_CLASSE(TCustomStyleEngine, TObject)
KT_DEFINIR_CLASSE(TStyleEngine, TCustomStyleEngine)

TStyleHook::TStyleHook(TWinControl* AControl)
    : Color(StyleServices()->GetStyleColor(scWindow)),
      FontColor(StyleServices()->GetStyleFontColor(sfWindowTextNormal)), FControl(AControl) {}
TStyleHook::~TStyleHook() = default;

// WM_PAINT and WM_ERASEBKGND carry a TCanvas pointer in WParam here. With no canvas, or with the
// override flag off, Handled stays false and the wrapper passes the message to the control.
void TStyleHook::WndProc(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (AMessage.Msg == WM_PAINT && OverridePaint && canevas != nullptr) {
        Paint(*canevas);
        Handled = true;
    } else if (AMessage.Msg == WM_ERASEBKGND && OverrideEraseBkgnd && canevas != nullptr) {
        PaintBackground(*canevas);
        // A nonzero result tells the sender of WM_ERASEBKGND that the background has been erased.
        AMessage.Result = 1;
        Handled = true;
    }
}

// Calls the procedure from before the wrapper. Going through the control's WindowProc would lead
// back into this hook.
void TStyleHook::CallDefaultProc(TMessage& AMessage) {
    const auto place = Etat().Enveloppes.find(FControl);
    if (place != Etat().Enveloppes.end()) place->second(AMessage);
}

void TStyleHook::Invalidate() {
    FControl->Invalidate();
}

// Draws nothing, yet WndProc counts the message as handled after calling it: a hook that turns
// OverridePaint on must also override Paint, or its control stays unpainted.
void TStyleHook::Paint(TCanvas&) {}

void TStyleHook::PaintBackground(TCanvas& ACanvas) {
    const TBrushStyle style = ACanvas.Brush()->Style();
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(Color);
    ACanvas.FillRect(FControl->ClientRect());
    ACanvas.Brush()->SetStyle(style);
}

TEditStyleHook::TEditStyleHook(TWinControl* AControl) : TMouseTrackControlStyleHook(AControl) {
    // Replaces the window colours set by the base constructor. scEdit and scWindow both map to
    // clWindow at present, so the values differ only if that mapping changes.
    Color = StyleServices()->GetStyleColor(scEdit);
    FontColor = StyleServices()->GetStyleFontColor(sfEditBoxTextNormal);
}

void TComboBoxStyleHook::ListBoxWndProc(TMessage&) {}

// --- TCustomStyleEngine
// ------------------------------------------------------------------------------

void TCustomStyleEngine::RegisterStyleHook(TClass AControlClass, TStyleHookClass AHookClass) {
    auto& liste = Etat().ParClasse[AControlClass];
    for (const TStyleHookClass& c : liste)
        if (c.Classe == AHookClass.Classe)
            throw EStyleEngineException(
                Format(plateforme::RS_CrochetDejaEnregistre, {AControlClass->ClassName()}));
    liste.push_back(AHookClass);
}

void TCustomStyleEngine::UnRegisterStyleHook(TClass AControlClass, TStyleHookClass AHookClass) {
    TEtatStyles& etat = Etat();
    auto place = etat.ParClasse.find(AControlClass);
    if (place == etat.ParClasse.end()) return;
    auto& liste = place->second;
    liste.erase(
        std::remove_if(liste.begin(), liste.end(),
                       [&](const TStyleHookClass& c) { return c.Classe == AHookClass.Classe; }),
        liste.end());
    // An empty list is removed so that FindStyleHook goes on to the ancestor's hooks.
    if (liste.empty()) etat.ParClasse.erase(place);
    // The controls of that class that had that hook lose it.
    for (auto it = etat.Attaches.begin(); it != etat.Attaches.end();)
        if (it->first->ClassType() == AControlClass && it->second->ClassType() == AHookClass.Classe)
            it = etat.Attaches.erase(it);
        else
            ++it;
}

void TCustomStyleEngine::RegisterSysStyleHook(const String& AWindowClass,
                                              TSysStyleHookClass AHookClass) {
    Etat().Systemes[AWindowClass].insert(AHookClass);
    // AppliquerPalette decides from these registrations whether menus and dialogs follow the
    // style, so a custom style's palette is applied again.
    if (!Etat().Actif->IsSystemStyle()) AppliquerPalette();
}

void TCustomStyleEngine::UnRegisterSysStyleHook(const String& AWindowClass,
                                                TSysStyleHookClass AHookClass) {
    auto& systemes = Etat().Systemes;
    auto place = systemes.find(AWindowClass);
    if (place == systemes.end()) return;
    place->second.erase(AHookClass);
    if (place->second.empty()) systemes.erase(place);
    if (!Etat().Actif->IsSystemStyle()) AppliquerPalette();
}

bool TCustomStyleEngine::SysStyleHookRegistered(const String& AWindowClass) {
    return Etat().Systemes.count(AWindowClass) != 0;
}

// Climbs from the class to its ancestors and takes the last hook of the first class that has one,
// so a hook on a derived class wins over its ancestor's. When nothing is found, Creer is null in
// the result, which AttacherCrochet tests.
TStyleHookClass TCustomStyleEngine::FindStyleHook(TClass AControlClass) {
    const auto& parClasse = Etat().ParClasse;
    for (TClass c = AControlClass; c != nullptr; c = c->Parent) {
        const auto place = parClasse.find(c);
        if (place != parClasse.end() && !place->second.empty()) return place->second.back();
    }
    return {};
}

TStyleHook* TCustomStyleEngine::StyleHookOf(TWinControl* AControl) {
    const auto place = Etat().Attaches.find(AControl);
    return place == Etat().Attaches.end() ? nullptr : place->second.get();
}

// --- TStyleManager
// -----------------------------------------------------------------------------------

TStyleServicesHandle TStyleManager::LoadFromStream(TStream& AStream) {
    const int64_t taille = AStream.Size() - AStream.Position();
    std::string octets(static_cast<size_t>(std::max<int64_t>(taille, 0)), '\0');
    if (!octets.empty()) AStream.ReadBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    return Garder(Analyser(octets));
}

TStyleServicesHandle TStyleManager::LoadFromFile(const String& AFileName) {
    // fmShareDenyNone lets others keep the file open for reading or writing meanwhile. The stream
    // is needed only during the call, as the style keeps parsed values.
    TFileStream flux(AFileName, fmOpenRead | fmShareDenyNone);
    return LoadFromStream(flux);
}

TStyleServicesHandle TStyleManager::LoadFromResource(plateforme::THandleModule AInstance,
                                                     const String& AResourceName,
                                                     const String& AResourceType) {
    TResourceStream flux(AInstance, AResourceName, AResourceType);
    return LoadFromStream(flux);
}

// Makes a style active; null means the system style. The handle must come from a Load method or
// SystemStyle, since it is kept as a plain pointer.
void TStyleManager::SetStyle(TStyleServicesHandle AHandle) {
    TEtatStyles& etat = Etat();
    if (AHandle == nullptr) AHandle = etat.Systeme.get();
    etat.Actif = AHandle;
    // Set before the palette and the hooks, whose colours go through ColorToRGB and must already
    // follow the new style.
    plateforme::DefinirCouleurStyle(AHandle->IsSystemStyle() ? nullptr : &CouleurStyleActif);
    AppliquerPalette();
    // Hooks take their colours from the active style when they are created, and AttacherCrochet
    // skips a control that has one. Dropping them all makes a change from one custom style to
    // another build new ones.
    etat.Attaches.clear();
    ActualiserCrochets();
    // Comes last, so that controls remaking their colours find the style, the palette and the
    // hooks in place.
    NotifierChangementStyle();
}

void TStyleManager::SetStyle(const String& AName) {
    if (!TrySetStyle(AName))
        throw EStyleEngineException(Format(plateforme::RS_StyleIntrouvable, {AName}));
}

// The name must match exactly, case included. An unknown name returns false and leaves the active
// style as it is.
bool TStyleManager::TrySetStyle(const String& AName) {
    TEtatStyles& etat = Etat();
    if (AName == etat.Systeme->Name()) {
        SetStyle(etat.Systeme.get());
        return true;
    }
    for (const auto& style : etat.Charges)
        if (style->Name() == AName) {
            SetStyle(style.get());
            return true;
        }
    return false;
}

bool TStyleManager::IsCustomStyleActive() {
    return !Etat().Actif->IsSystemStyle();
}

TCustomStyleServices* TStyleManager::ActiveStyle() {
    return Etat().Actif;
}

TCustomStyleServices* TStyleManager::SystemStyle() {
    return Etat().Systeme.get();
}

// The system style comes first, then the loaded ones in loading order.
std::vector<String> TStyleManager::StyleNames() {
    std::vector<String> noms{Etat().Systeme->Name()};
    for (const auto& style : Etat().Charges)
        noms.push_back(style->Name());
    return noms;
}

TSystemHooks TStyleManager::SystemHooks() {
    return Etat().Crochets;
}

void TStyleManager::SetSystemHooks(TSystemHooks AHooks) {
    Etat().Crochets = AHooks;
    // Under the system style the new value is just kept, and the next custom style's palette takes
    // it into account.
    if (IsCustomStyleActive()) AppliquerPalette();
}

TCustomStyleEngine* TStyleManager::Engine() {
    return Etat().Moteur.get();
}

namespace plateforme {

std::string_view TexteStyleClair() {
    return kStyleClair;
}
std::string_view TexteStyleSombre() {
    return kStyleSombre;
}

// True when a custom style is active and the control leaves its client area or its font to it. A
// null control follows no style.
bool SuitLeStyle(const TControl* AControle) {
    if (AControle == nullptr || !TStyleManager::IsCustomStyleActive()) return false;
    return AControle->StyleElements.Contient(seClient) || AControle->StyleElements.Contient(seFont);
}

bool SuitLeStyle(const TControl* AControle, TStyleElement AElement) {
    if (AControle == nullptr || !TStyleManager::IsCustomStyleActive()) return false;
    return AControle->StyleElements.Contient(AElement);
}

uint32_t CouleurArgbSelonStyle(const TControl* AControle, TStyleElement AElement, TColor AColor) {
    // The object needs a name: a temporary would be destroyed at the semicolon, before CouleurArgb
    // runs.
    const TPeintureSelonStyle selonStyle(SuitLeStyle(AControle, AElement));
    return CouleurArgb(AColor);
}

void ReinitialiserStyles() {
    TEtatStyles& etat = Etat();
    // Has to come first: Actif may point into Charges, and clearing that destroys the styles,
    // which also ends every handle given out for them. The system style ignores the hook settings,
    // so restoring them afterwards needs no new palette.
    TStyleManager::SetStyle(etat.Systeme.get());
    etat.Charges.clear();
    etat.ParClasse.clear();
    etat.Crochets = {shMenus, shDialogs, shToolTips};
    DefautsSystemes(etat);
}

} // namespace plateforme
