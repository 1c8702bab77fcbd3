#include "application/MenuKorva.h"

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/SecretsMachine.h"
#include "serialization/options/OptionsCommunProduits.h"

#include <optional>

KT_DEFINIR_CLASSE(TMenuItemKorva, TMenuItem)
KT_DEFINIR_CLASSE(TActionMenuKorva, TAction)
KT_DEFINIR_CLASSE(TActionMenuKorvaEnvironnement, TActionMenuKorva)

TMenuItemKorva::TMenuItemKorva(TComponent* AOwner) : TMenuItem(AOwner) {}

TMenuItemKorva::~TMenuItemKorva() {
    TBasicAction* action = Action();
    SetAction(nullptr);
    FreeAndNil(action);
}

TActionMenuKorva::TActionMenuKorva(TComponent* AOwner, const String& ACaption) : TAction(AOwner) {
    SetCaption(ACaption);
}

TActionMenuKorvaEnvironnement::TActionMenuKorvaEnvironnement(
    TComponent* AOwner, TypeEnvironnementDeploiement AEnvironnement,
    IInformationApplication* AInformationApplication)
    : TActionMenuKorva(AOwner, Type_EnvironnementDeploiement::Libelle(AEnvironnement)),
      FEnvironnement(AEnvironnement), FInformationApplication(AInformationApplication) {
    OnUpdate = [this](TObject*) {
        if (FInformationApplication)
            SetChecked(FInformationApplication->GetEnvironnement() == FEnvironnement);
    };
    OnExecute = [this](TObject*) {
        if (FInformationApplication)
            FInformationApplication->SetEnvironnement(
                static_cast<TypeEnvironnementDeploiement>(FEnvironnement));
    };
}

namespace {

constexpr Char KNomMarquage[] = u"ConfigMenuKorva";

std::optional<bool>& VisibiliteRetenue() {
    static std::optional<bool> visibilite;
    return visibilite;
}

bool MachineMarquee() {
    std::string texte;
    if (!plateforme::LireSecretMachine(KNomMarquage, texte)) return false;
    return TMenuKorva::EstMarquage(String(texte.begin(), texte.end()));
}

} // namespace

String TMenuKorva::TexteMarquage(const TBytes& ASuite) {
    TBytes clair(std::begin(KMarqueurMenuKorva), std::end(KMarqueurMenuKorva));
    clair.insert(clair.end(), ASuite.begin(), ASuite.end());
    const TBytes forme = OffuscationMemoire::Offusquer(clair);
    return plateforme::OctetsEnHexa(forme.data(), forme.size(), true);
}

bool TMenuKorva::EstMarquage(const String& ATexte) {
    const std::u16string_view texte = Trim(ATexte);
    if (texte.empty() || texte.size() % 2 != 0) return false;
    TBytes forme(texte.size() / 2);
    if (!plateforme::HexaEnOctets(texte, forme.data(), forme.size())) return false;
    TBytes clair;
    if (!OffuscationMemoire::EssayerDesoffusquer(forme, clair)) return false;
    const bool marque =
        clair.size() > 2 && clair[0] == KMarqueurMenuKorva[0] && clair[1] == KMarqueurMenuKorva[1];
    OffuscationMemoire::Effacer(clair);
    return marque;
}

bool TMenuKorva::EstVisible() {
    if (!OptionsCommunProduitsCourantes.VerifRegistreMenuKorva) return true;
    std::optional<bool>& retenue = VisibiliteRetenue();
    if (!retenue) retenue = MachineMarquee();
    return *retenue;
}

void TMenuKorva::OublierVisibilite() {
    VisibiliteRetenue().reset();
}

void TMenuKorva::AjouterSeparateur(TMenuItem* AMenuKorva) {
    AMenuKorva->Insert(0, NewLine());
}

void TMenuKorva::AjouterMenuAction(TMenuItem* AMenuKorva, TBasicAction* AAction) {
    auto* item = Creer<TMenuItemKorva>(AMenuKorva);
    if (const auto* action = dynamic_cast<const TCustomAction*>(AAction))
        item->Caption = action->Caption();
    item->SetAction(AAction);
    AMenuKorva->Insert(0, item);
}

bool TMenuKorva::Configurer(TMenuItem* AMenuKorva, IInformationApplication* AInformationApplication,
                            const std::vector<TBasicAction*>& AActions) {
    if (!AMenuKorva || !EstVisible()) return EstVisible();
    if (AMenuKorva->Count() > 0) AjouterSeparateur(AMenuKorva);
    for (auto it = AActions.rbegin(); it != AActions.rend(); ++it)
        AjouterMenuAction(AMenuKorva, *it);
    if (!AActions.empty()) AjouterSeparateur(AMenuKorva);
    if (AInformationApplication && AInformationApplication->EnvironnementModifiable()) {
        for (const auto environnement : {ED_Production, ED_PreProduction, ED_Developpement})
            AjouterMenuAction(AMenuKorva, Creer<TActionMenuKorvaEnvironnement>(
                                              nullptr, environnement, AInformationApplication));
    }
    return true;
}
