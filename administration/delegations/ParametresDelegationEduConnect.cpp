#include "administration/delegations/ParametresDelegationEduConnect.h"

#include "administration/delegations/ParametresDelegationCas.h"
#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "serialization/xml/XMLUtils.h"

#include <utility>

KT_DEFINIR_CLASSE(TParametresDelegationEduConnect, TParametresDelegationAuthentification,
                  IParametresDelegationAuthentificationEduConnect)
KT_DEFINIR_CLASSE(TInstanciateurParametresDelegationEduConnect, TCustomInstanciateur,
                  IInstanciateurParametresDelegationAuthentification)

namespace {

constexpr const Char* kPilote = u"Pilote";
constexpr const Char* kUrlServiceDeclaree = u"UrlServiceDeclaree";

} // namespace

// --- TParametresDelegationEduConnect ----------------------------------------------------

TParametresDelegationEduConnect::TParametresDelegationEduConnect(
    IAccesseurEspacesModesDeLogin* AAccesseur, TypeEnvironnementDeploiement AEnvironnement,
    const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant)
    : TParametresDelegationAuthentification(AAccesseur), FEnvironnement(AEnvironnement) {
    FProtocole = daEduConnect;
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    Ref<IParametresDelegationAuthentification> cas =
        TFabriqueDelegationAuthentification::InstancierParametres(daCAS, AId, ANom,
                                                                  AIdSourceIdentifiant);
    if (cas) Supports<IParametresDelegationAuthentificationCAS>(cas.Get(), FParametresCas);
    AppliquerHub();
}

TParametresDelegationEduConnect::~TParametresDelegationEduConnect() = default;

String TParametresDelegationEduConnect::UrlHub(TypeEnvironnementDeploiement AEnvironnement) {
    // The maker's relay, one per deployment environment.
    switch (AEnvironnement) {
    case ED_PreProduction:
        return u"https://hub-preproduction.vellary.fr/EduConnect/cas";
    case ED_Developpement:
        return u"https://hub-developpement.vellary.fr/EduConnect/cas";
    case ED_Production:
    default:
        return u"https://hub.vellary.fr/EduConnect/cas";
    }
}

void TParametresDelegationEduConnect::AppliquerHub() {
    if (!FParametresCas) return;
    const TypeOptionsCommunProduits_HubDelegationAuthentification& options =
        OptionsCommunProduitsCourantes.HubDelegationAuthentification;
    TypeParamAuthCas record = FParametresCas->GetParamAuthCas();
    record.UrlServeurCas = options.urlTestsActives ? options.urlTestHub : UrlHub(FEnvironnement);
    record.LoginDirect = true;
    FParametresCas->SetParamAuthCas(record);
}

void TParametresDelegationEduConnect::DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurParametresDelegationEduConnect>());
}

Ref<IParametresDelegationAuthentificationCAS> TParametresDelegationEduConnect::GetParametresCas() {
    return FParametresCas;
}

void TParametresDelegationEduConnect::Initialiser(const TGUID& AId, const String& ANom,
                                                  const TGUID& AIdSourceIdentifiant) {
    TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
    if (FParametresCas) FParametresCas->SetIdSourceIdentifiant(AIdSourceIdentifiant);
}

void TParametresDelegationEduConnect::Serialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->GetMethodesParametrees()->EcrireValeur(&FEnvironnement, 0,
                                                       TypeInfo<TypeEnvironnementDeploiement>());
}

void TParametresDelegationEduConnect::Deserialiser(IFormatter* AFormateur,
                                                   TypeClasseFormatSerialisation AFormat) {
    DeserialiserSansPerte(AFormateur, AFormat, [this, AFormateur] {
        TypeEnvironnementDeploiement environnement = ED_Production;
        AFormateur->GetMethodesParametrees()->LireValeur(&environnement, 0,
                                                         TypeInfo<TypeEnvironnementDeploiement>());
        FEnvironnement = environnement;
    });
    if (FParametresCas) FParametresCas->SetIdSourceIdentifiant(FIdSourceIdentifiant);
    AppliquerHub();
}

void TParametresDelegationEduConnect::SerialiserDansXml(IElementXml* AElement, bool AComplet) {
    TParametresDelegationAuthentification::SerialiserDansXml(AElement, AComplet);
    const Ref<INoeudXml> element(AElement);
    if (FEstPilote) TXMLUtils::AjouterNoeudBool(element, kPilote, true);
    for (const String& url : FUrls)
        TXMLUtils::AjouterNoeudTexte(element, kUrlServiceDeclaree, url);
}

bool TParametresDelegationEduConnect::DeserialiserDepuisXml(IElementXml* AElement,
                                                            int32_t AVersion) {
    const bool resultat =
        TParametresDelegationAuthentification::DeserialiserDepuisXml(AElement, AVersion);
    const Ref<INoeudXml> element(AElement);
    FEstPilote = TXMLUtils::ValeurBool(element, kPilote, false);
    std::vector<String> urls;
    Ref<IListeNoeudsXml> noeuds = element->SelectionnerNoeuds(kUrlServiceDeclaree);
    for (int32_t i = 0; i < noeuds->Nombre(); ++i)
        urls.push_back(noeuds->Noeud(i)->Texte());
    FUrls = std::move(urls);
    return resultat;
}

// --- TInstanciateurParametresDelegationEduConnect ---------------------------------------

TInstanciateurParametresDelegationEduConnect::TInstanciateurParametresDelegationEduConnect(
    IAccesseurEspacesModesDeLogin* AAccesseur, TypeEnvironnementDeploiement AEnvironnement)
    : TCustomInstanciateur(TParametresDelegationEduConnect::ClassInfo()), FAccesseur(AAccesseur),
      FEnvironnement(AEnvironnement) {}

TInstanciateurParametresDelegationEduConnect::~TInstanciateurParametresDelegationEduConnect() =
    default;

TObject* TInstanciateurParametresDelegationEduConnect::Instancier() {
    return Creer<TParametresDelegationEduConnect>();
}

Ref<IParametresDelegationAuthentification>
TInstanciateurParametresDelegationEduConnect::Instancier(const TGUID& AId, const String& ANom,
                                                         const TGUID& AIdSourceIdentifiant) {
    Ref<TParametresDelegationEduConnect> parametres(Creer<TParametresDelegationEduConnect>(
        FAccesseur.Get(), FEnvironnement, AId, ANom, AIdSourceIdentifiant));
    return Interroger<IParametresDelegationAuthentification>(
        static_cast<IParametresDelegationAuthentificationEduConnect*>(parametres.Get()));
}
