/*
 * Writes a host's description as UTF-8 XML, reads one back, and decides whether a remote
 * application can work with the running one. Serialiser emits the application kind twice, as
 * itself and as the process kind derived from it, and Deserialiser uses the second only when the
 * first is absent. Enumeration values travel as their identifiers, so renaming one changes the
 * format. The compatibility test compares the version, country, product and kind with the running
 * application's data and the caller's masks.
 */
#include "communication/EnvoiHost.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/InfosTypes.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "serialization/xml/XMLUtils.h"

namespace EnvoiHost {

TypeGenreApplicationKorva GenreDepuisGenreProcess(TypeGenreProcess AGenreProcess) {
    switch (AGenreProcess) {
    case GP_Controleur:
        return GAI_Controleur;
    case GP_Serveur:
        return GAI_ServeurDonnees;
    case GP_Client:
        return GAI_Client;
    case GP_ServeurHttp:
        return GAI_ServeurHttp;
    case GP_Relais:
        return GAI_Relais;
    case GP_ServiceWeb:
        return GAI_ServiceWeb;
    case GP_AdminClientControleur:
        return GAI_AdminControleur;
    case GP_ClientEchangeData:
        return GAI_ClientEchangeData;
    default:
        return GAI_Indefini;
    }
}

// Not the inverse of GenreDepuisGenreProcess: the administration kinds share one process kind.
// GAI_AdminRelais becomes GP_AdminClientControleur, which converts back to GAI_AdminControleur.
TypeGenreProcess GenreProcessDepuisGenre(TypeGenreApplicationKorva AGenre) {
    switch (AGenre) {
    case GAI_Client:
        return GP_Client;
    case GAI_ServeurDonnees:
        return GP_Serveur;
    case GAI_Relais:
        return GP_Relais;
    case GAI_ServeurHttp:
        return GP_ServeurHttp;
    case GAI_Controleur:
        return GP_Controleur;
    case GAI_ServiceWeb:
        return GP_ServiceWeb;
    case GAI_DarudEreraduDonnees:
    case GAI_AdminRelais:
    case GAI_DarudEreraduHttp:
    case GAI_AdminControleur:
    case GAI_AdminServiceWeb:
    case GAI_AdminClientEchangeData:
        return GP_AdminClientControleur;
    case GAI_ClientEchangeData:
        return GP_ClientEchangeData;
    default:
        return GP_Inconnu;
    }
}

} // namespace EnvoiHost

namespace {

template <typename T>
String NomValeur(T AValeur) {
    return plateforme::GetEnumName(TypeInfo<T>(), static_cast<int64_t>(AValeur));
}

// By identifier, exactly; another name gives the out-of-range value.
template <typename T>
T ValeurNommee(const String& ANom) {
    const int64_t valeur = plateforme::GetEnumValue(TypeInfo<T>(), ANom);
    // The negative test comes first, so a failed lookup is not turned back into a name. Comparing
    // the name found with ANom then refuses a spelling the lookup may tolerate.
    if (valeur < 0 || NomValeur(static_cast<T>(valeur)) != ANom)
        return static_cast<T>(KValeurEnumerationInconnue);
    return static_cast<T>(valeur);
}

// AMaximum must fit the type the caller narrows to, because the value is then cast without another
// test: 65535 for the uint16_t port, UINT32_MAX for the 32-bit fields.
bool LireNaturel(const String& ATexte, uint64_t AMaximum, uint64_t& AValeur) {
    plateforme::TSyntaxeEntier syntaxe;
    syntaxe.Maximum = AMaximum;
    return plateforme::LireNaturel(ATexte, syntaxe, AValeur);
}

} // namespace

TBytes TEnvoiHost::Serialiser() const {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->AjouterFils(
        document->CreerInstructionTraitement(u"xml", u"version=\"1.0\" encoding=\"UTF-8\""));
    Ref<IElementXml> racine = document->CreerElement(u"EnvoiHost");
    document->AffecterRacineDocument(racine);
    TXMLUtils::AjouterNoeudTexte(racine, u"GenreProduit", NomValeur(GenreProduit));
    TXMLUtils::AjouterNoeudTexte(racine, u"GenreApplication", NomValeur(GenreApplication));
    TXMLUtils::AjouterNoeudTexte(racine, u"GenreProcess",
                                 NomValeur(EnvoiHost::GenreProcessDepuisGenre(GenreApplication)));
    for (Cardinal numero : Version.Numeros)
        TXMLUtils::AjouterNoeudCard(racine, u"NumeroVersion", numero);
    TXMLUtils::AjouterNoeudTexte(racine, u"StrVersion", StrVersion);
    TXMLUtils::AjouterNoeudTexte(racine, u"PaysDistribution", NomValeur(PaysDistribution));
    TXMLUtils::AjouterNoeudTexte(racine, u"VersionWindows", VersionWindows);
    TXMLUtils::AjouterNoeudTexte(racine, u"NomFichier", NomFichier);
    TXMLUtils::AjouterNoeudTexte(racine, u"Host", Host);
    TXMLUtils::AjouterNoeudCard(racine, u"PortTcp", PortTcp);
    TXMLUtils::AjouterNoeudCard(racine, u"IdentServeurDonnees", IdentServeurDonnees);
    TXMLUtils::AjouterNoeudTexte(racine, u"NomPlanning", NomPlanning);
    TXMLUtils::AjouterNoeudTexte(racine, u"IdentifiantBase", IdentifiantBase);
    TXMLUtils::AjouterNoeudBool(racine, u"EstUneBaseClient", EstUneBaseClient);
    for (const String& url : UrlEspace)
        TXMLUtils::AjouterNoeudTexte(racine, u"UrlEspace", url);
    String texte = document->Xml();
    // The declaration is added only where the text does not start with one: Deserialiser refuses
    // bytes that do not begin with "<?", and a second declaration would make the XML malformed.
    if (texte.rfind(u"<?xml", 0) != 0)
        texte = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texte;
    const std::string octets = plateforme::EnUtf8(texte);
    return TBytes(octets.begin(), octets.end());
}

TypeCompatibiliteApplications TEnvoiHost::TesterCompatibilite(int32_t ANbNumerosEgaux,
                                                              uint32_t AMasqueProduits,
                                                              uint32_t AMasqueGenres) const {
    return TesterCompatibiliteApplication(Version, PaysDistribution, GenreProduit, GenreApplication,
                                          ANbNumerosEgaux, AMasqueProduits, AMasqueGenres);
}

// On false the object may already be partly overwritten: a bad number stops the reading halfway,
// and a missing required element is noticed only at the end. The version, the country, the
// planning name, the Windows version, the boolean and the URLs may be absent without failing it.
bool TEnvoiHostServeurAncien::Deserialiser(const TBytes& AOctets) {
    if (AOctets.size() <= 2 || AOctets[0] != '<' || AOctets[1] != '?') return false;
    if (AOctets.size() > KTailleMaxEnvoiHost) return false;
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    try {
        document->ChargerOctets(AOctets);
    } catch (const EErreurXml&) {
        return false;
    }
    Ref<IElementXml> racine = document->RacineDocument();
    if (!racine) return false;
    VersionDeserialisation = VHS_HostServeur4;

    bool produit = false, genre = false, genreProcess = false, nomFichier = false, host = false,
         port = false, ident = false, identifiantBase = false;
    TypeGenreProcess valeurGenreProcess = GP_Inconnu;
    // The loop appends to both lists, so they start empty: reading 10.2 then 10.3 into one object
    // would otherwise leave 10.2.10.3. The other values set here stand when their element is
    // absent.
    Version.Numeros.clear();
    StrVersion.clear();
    VersionWindows.clear();
    NomPlanning = u"???";
    EstUneBaseClient = false;
    UrlEspace.clear();
    // Elements of another name match no branch and are ignored. A repeated element keeps its last
    // value, except NumeroVersion and UrlEspace, which accumulate in document order.
    for (Ref<INoeudXml> n = racine->PremierFils(); n; n = n->Suivant()) {
        if (n->TypeNoeud() != TypeNoeudXml::Element) continue;
        const String nom = n->NomNoeud();
        const String texte = n->Texte();
        uint64_t valeur = 0;
        if (nom == u"GenreProduit") {
            // An unknown name stores the out-of-range value and still counts as present, so it
            // does not fail the reading.
            GenreProduit = ValeurNommee<TypeProduitKorvaTessaline>(texte);
            produit = true;
        } else if (nom == u"GenreApplication") {
            GenreApplication = ValeurNommee<TypeGenreApplicationKorva>(texte);
            genre = true;
        } else if (nom == u"GenreProcess") {
            valeurGenreProcess = ValeurNommee<TypeGenreProcess>(texte);
            genreProcess = true;
        } else if (nom == u"NumeroVersion") {
            if (!LireNaturel(texte, UINT32_MAX, valeur)) return false;
            Version.Numeros.push_back(static_cast<Cardinal>(valeur));
        } else if (nom == u"StrVersion") {
            StrVersion = texte;
        } else if (nom == u"PaysDistribution") {
            PaysDistribution = ValeurNommee<TypePaysDistribution>(texte);
        } else if (nom == u"VersionWindows") {
            VersionWindows = texte;
        } else if (nom == u"NomFichier") {
            NomFichier = texte;
            nomFichier = true;
        } else if (nom == u"Host") {
            Host = texte;
            host = true;
        } else if (nom == u"PortTcp") {
            if (!LireNaturel(texte, 65535, valeur) || valeur == 0) return false;
            PortTcp = static_cast<uint16_t>(valeur);
            port = true;
        } else if (nom == u"IdentServeurDonnees") {
            if (!LireNaturel(texte, UINT32_MAX, valeur)) return false;
            IdentServeurDonnees = static_cast<uint32_t>(valeur);
            ident = true;
        } else if (nom == u"NomPlanning") {
            NomPlanning = texte;
        } else if (nom == u"IdentifiantBase") {
            IdentifiantBase = texte;
            identifiantBase = true;
        } else if (nom == u"EstUneBaseClient") {
            // A malformed boolean becomes false and the reading goes on, whereas a malformed
            // number refuses the whole message.
            try {
                EstUneBaseClient = XMLUtils::ConvertirBooleenXsd(texte);
            } catch (const Exception&) {
                EstUneBaseClient = false;
            }
        } else if (nom == u"UrlEspace") {
            UrlEspace.push_back(texte);
        }
    }
    // GenreApplication wins when both are present. With GenreProcess alone, GP_Serveur gives
    // GAI_ServeurDonnees, and a process kind without a case gives GAI_Indefini.
    if (!genre && genreProcess)
        GenreApplication = EnvoiHost::GenreDepuisGenreProcess(valeurGenreProcess);
    return produit && (genre || genreProcess) && nomFichier && host && port && ident &&
           identifiantBase;
}

// The console parameters are the reference side. The verdicts have an order: product, kind and
// country can refuse first, then the major and minor numbers must agree, and only then does the
// full version comparison count.
TypeCompatibiliteApplications TesterCompatibiliteApplication(
    const TypeVersion& AVersionConsole, TypePaysDistribution APaysConsole, bool AControlerPays,
    const TypeVersion& AVersion, TypePaysDistribution APays, TypeProduitKorvaTessaline AProduit,
    TypeGenreApplicationKorva AGenre, int32_t ANbNumerosEgaux, uint32_t AMasqueProduits,
    uint32_t AMasqueGenres, uint32_t AFenetreMontee, uint32_t AFenetreDescente) {
    const int32_t n = ANbNumerosEgaux < 0 ? 0 : ANbNumerosEgaux;
    bool nEgaux =
        TypeVersion::Create(AVersionConsole, n, true) == TypeVersion::Create(AVersion, n, true);
    // The windows widen a failed comparison, provided the first two numbers agree. From 10.2.5 on
    // the console, 10.2.7 gives d = 2 and needs AFenetreMontee of at least 2; 10.2.2 gives d = -3
    // and needs AFenetreDescente of at least 3. The 64-bit signed casts keep a negative d from
    // wrapping.
    if (!nEgaux && (AFenetreMontee > 0 || AFenetreDescente > 0) &&
        AVersion.GetNumeroOuZero(0) == AVersionConsole.GetNumeroOuZero(0) &&
        AVersion.GetNumeroOuZero(1) == AVersionConsole.GetNumeroOuZero(1)) {
        const int64_t d = static_cast<int64_t>(AVersion.GetNumeroOuZero(2)) -
                          static_cast<int64_t>(AVersionConsole.GetNumeroOuZero(2));
        if (d <= 0)
            nEgaux = AFenetreDescente > 0 && static_cast<int64_t>(AFenetreDescente) >= -d;
        else
            nEgaux = AFenetreMontee > 0 && static_cast<int64_t>(AFenetreMontee) >= d;
    }
    const bool memeMillesime =
        Version::VersionMajeureMineure(AVersionConsole) == Version::VersionMajeureMineure(AVersion);
    // Bit number AProduit of the mask allows the product: mask 5 allows 0 and 2 but not 1. The
    // test against 32 comes first because shifting a 32-bit value that far is undefined.
    const bool produitPermis = AProduit < 32 && (AMasqueProduits >> AProduit & 1) != 0;
    const bool genrePermis =
        AGenre < 8 &&
        (AGenre == GAI_ServeurDonnees || AGenre == GAI_Relais || AGenre == GAI_Controleur) &&
        (AMasqueGenres >> AGenre & 1) != 0;
    const bool paysPermis = APays == APaysConsole || !AControlerPays;
    if (!produitPermis || !genrePermis || !paysPermis) return CA_ApplicationsIncompatibles;
    if (!memeMillesime) return CA_InstallationMillesimeObligatoire;
    const Integer comparaison = TypeVersion::Comparer(AVersionConsole, AVersion);
    if (comparaison == 0) return CA_MiseAJourInutile;
    // A negative result means the console is the older side. Console 10.2.5 against 10.2.7 gives
    // CA_MiseAJourPossible when nEgaux holds, for instance through an upward window of 2, and
    // CA_MiseAJourObligatoire otherwise.
    if (comparaison < 0) return nEgaux ? CA_MiseAJourPossible : CA_MiseAJourObligatoire;
    return nEgaux ? CA_VersionsCompatibles : CA_VersionsIncompatibles;
}

// The reference side is the running application; its ControlerPays option decides whether the
// countries must match.
TypeCompatibiliteApplications TesterCompatibiliteApplication(
    const TypeVersion& AVersion, TypePaysDistribution APays, TypeProduitKorvaTessaline AProduit,
    TypeGenreApplicationKorva AGenre, int32_t ANbNumerosEgaux, uint32_t AMasqueProduits,
    uint32_t AMasqueGenres, uint32_t AFenetreMontee, uint32_t AFenetreDescente) {
    Ref<IInformationApplication> info = InformationApplication::Get();
    return TesterCompatibiliteApplication(info->GetVersion(), info->GetPays(),
                                          OptionsCommunProduitsCourantes.ControlerPays, AVersion,
                                          APays, AProduit, AGenre, ANbNumerosEgaux, AMasqueProduits,
                                          AMasqueGenres, AFenetreMontee, AFenetreDescente);
}
