#include "http/client/Type_ConfigClientsHttp.h"

#include "http/client/MagasinSecretsProxiesHttp.h"
#include "http/client/Type_PropositionModifConfigClientsHttp.h"
#include "http/client/Type_ProxiesHttp.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "serialization/xml/XMLUtils.h"

#include <algorithm>
#include <mutex>

KT_CHAINE_RESSOURCE(RS_InfoAuthProxyIncomplet_SS,
                    u"Identification du proxy « %s » incomplète : élément %s absent.");

namespace {

const Char* const kVersion1 = u"Version1";

std::mutex gVerrouUrlTest;
String gUrlTestBuiltIn = u"https://www.vellary.fr/trs.html";

bool EgalSansCasse(const String& A, const String& B) {
    return plateforme::ComparerChainesLocaleSansCasse(A, B) == 0;
}

// Where AValeur goes in the sorted list, and whether an equal entry is there.
size_t Position(const std::vector<String>& ATab, const String& AValeur, bool& APresent) {
    const auto it =
        std::lower_bound(ATab.begin(), ATab.end(), AValeur, [](const String& A, const String& B) {
            return plateforme::ComparerChainesLocaleSansCasse(A, B) < 0;
        });
    APresent = it != ATab.end() && EgalSansCasse(*it, AValeur);
    return static_cast<size_t>(it - ATab.begin());
}

// The index of the entry equal to AValeur ignoring case, or -1.
int64_t Indice(const std::vector<String>& ATab, const String& AValeur) {
    for (size_t i = 0; i < ATab.size(); ++i)
        if (EgalSansCasse(ATab[i], AValeur)) return static_cast<int64_t>(i);
    return -1;
}

bool Contient(const std::vector<String>& ATab, const String& AValeur) {
    return Indice(ATab, AValeur) >= 0;
}

bool AvecTls(const String& AProxy) {
    return AProxy.size() >= 8 &&
           plateforme::EgalSansCasseAscii(std::u16string_view(AProxy).substr(0, 8), u"https://");
}

// The texts of the nodes that the XPath selects.
std::vector<String> Textes(const Ref<INoeudXml>& ANoeud, const String& AXPath) {
    std::vector<String> textes;
    Ref<IListeNoeudsXml> noeuds = XMLUtils::SelectionnerNoeuds(ANoeud, AXPath);
    for (int32_t i = 0; i < noeuds->Nombre(); ++i)
        textes.push_back(noeuds->Noeud(i)->ValeurNoeud());
    return textes;
}

// The text the XPath selects; false when it selects nothing.
bool TryTexte(const Ref<INoeudXml>& ANoeud, const String& AXPath, String& ATexte) {
    Ref<INoeudXml> noeud = XMLUtils::SelectionnerNoeud(ANoeud, AXPath);
    if (!noeud) return false;
    ATexte = noeud->ValeurNoeud();
    return true;
}

String Texte(const Ref<INoeudXml>& ANoeud, const String& AXPath) {
    String texte;
    TryTexte(ANoeud, AXPath, texte);
    return texte;
}

void AjouterListe(const Ref<IElementXml>& AParent, const Char* ANom, const Char* ANomEntree,
                  const std::vector<String>& AEntrees) {
    Ref<IElementXml> liste = TXMLUtils::AjouterNoeudFils(AParent, ANom);
    for (const String& e : AEntrees)
        TXMLUtils::AjouterNoeudTexte(liste, ANomEntree, e);
}

// The candidate proxy of a set of fields for one server.
String ProxyCandidat(const String& AProxyHttp, const String& AProxyHttps,
                     const std::vector<String>& AExceptions, const String& ANomServeur,
                     bool AHttps) {
    const String& proxy = AHttps ? AProxyHttps : AProxyHttp;
    if (proxy.empty()) return String();
    const bool sansPoint = ANomServeur.find(u'.') == String::npos;
    for (const String& e : AExceptions) {
        if (EgalSansCasse(e, ANomServeur)) return String();
        if (sansPoint && EgalSansCasse(e, u"<local>")) return String();
    }
    return proxy;
}

// The entries of a bypass list, cut at ";" and at blanks.
std::vector<String> DecouperExceptions(const String& ATexte) {
    std::vector<String> exceptions;
    String entree;
    for (const Char c : ATexte) {
        if (c == u';' || c <= u' ') {
            if (!entree.empty()) exceptions.push_back(std::move(entree));
            entree.clear();
        } else {
            entree += c;
        }
    }
    if (!entree.empty()) exceptions.push_back(std::move(entree));
    return exceptions;
}

TypeInfoProxyHttp InfoProxyDe(const String& AProxyHttp, const String& AProxyHttps,
                              const std::vector<String>& AExceptions) {
    TypeInfoProxyHttp info;
    const TypeTabProxiesHttp proxies =
        Type_ProxiesHttp::ProxiesDepuisHttpHttps(AProxyHttp, AProxyHttps);
    if (proxies.empty()) {
        info.GenreConfig = 1;
        return info;
    }
    info.GenreConfig = 3;
    info.ServeurProxy = Type_ProxiesHttp::ProxiesEnChaine(proxies);
    for (const String& e : AExceptions) {
        if (!info.PasDeProxyPour.empty()) info.PasDeProxyPour += u';';
        info.PasDeProxyPour += e;
    }
    return info;
}

} // namespace

// --- the built-in test address ------------------------------------------------------------

String TypeConfigClientsHttp::UrlTestBuiltIn() {
    std::lock_guard<std::mutex> verrou(gVerrouUrlTest);
    return gUrlTestBuiltIn;
}

void TypeConfigClientsHttp::SetUrlTestBuiltIn(const String& AUrl) {
    std::lock_guard<std::mutex> verrou(gVerrouUrlTest);
    gUrlTestBuiltIn = AUrl;
}

// --- setters ------------------------------------------------------------------------------

void TypeConfigClientsHttp::SetChaine(String& AChamp, const String& AValeur) {
    const String rogne(Trim(AValeur));
    if (rogne == AChamp) return;
    AChamp = rogne;
    ++FRevision;
}

void TypeConfigClientsHttp::SetBooleen(bool& AChamp, bool AValeur) {
    if (AChamp == AValeur) return;
    AChamp = AValeur;
    ++FRevision;
}

bool TypeConfigClientsHttp::SetTableau(TypeTabChaines& AChamp, const TypeTabChaines& AValeur) {
    if (&AChamp == &AValeur) return false;
    // A copy first: AValeur may be another list of this record.
    const TypeTabChaines entrees(AValeur);
    AChamp.clear();
    ++FRevision;
    for (const String& e : entrees)
        Inserer(AChamp, e);
    return true;
}

void TypeConfigClientsHttp::Inserer(TypeTabChaines& ATab, const String& AValeur) {
    const String rogne(Trim(AValeur));
    if (rogne.empty()) return;
    bool present;
    const size_t position = Position(ATab, rogne, present);
    if (present) return;
    ATab.insert(ATab.begin() + static_cast<std::ptrdiff_t>(position), rogne);
    ++FRevision;
}

void TypeConfigClientsHttp::Retirer(TypeTabChaines& ATab, const String& AValeur) {
    const int64_t i = Indice(ATab, String(Trim(AValeur)));
    if (i < 0) return;
    ATab.erase(ATab.begin() + i);
    ++FRevision;
}

void TypeConfigClientsHttp::SetUserAgent(const String& AValeur) {
    SetChaine(FUserAgent, AValeur);
}

void TypeConfigClientsHttp::SetUtiliserVersionsTLSDuSysteme(bool AValeur) {
    SetBooleen(FUtiliserVersionsTLSDuSysteme, AValeur);
}

void TypeConfigClientsHttp::SetSansSupportTls1_3(bool AValeur) {
    SetBooleen(FSansSupportTls1_3, AValeur);
}

void TypeConfigClientsHttp::SetAnciennesVersionsTLS(bool AValeur) {
    SetBooleen(FAnciennesVersionsTLS, AValeur);
}

void TypeConfigClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur) {
    if (FGenreConfigProxy == AValeur) return;
    FGenreConfigProxy = AValeur;
    ++FRevision;
}

void TypeConfigClientsHttp::SetProxyHttpSysteme(const String& AValeur) {
    SetChaine(FProxyHttpSysteme, AValeur);
    Inserer(FTabProxiesConnus, FProxyHttpSysteme);
}

void TypeConfigClientsHttp::SetProxyHttpsSysteme(const String& AValeur) {
    SetChaine(FProxyHttpsSysteme, AValeur);
    Inserer(FTabProxiesConnus, FProxyHttpsSysteme);
}

void TypeConfigClientsHttp::SetTabExceptionsProxiesSysteme(const TypeTabChaines& AValeur) {
    if (!SetTableau(FTabExceptionsProxiesSysteme, AValeur)) return;
    for (const String& e : FTabExceptionsProxiesSysteme)
        Inserer(FTabExceptionsProxiesConnues, e);
}

void TypeConfigClientsHttp::SetProxyHttpKorva(const String& AValeur) {
    SetChaine(FProxyHttpKorva, AValeur);
    Inserer(FTabProxiesConnus, FProxyHttpKorva);
}

void TypeConfigClientsHttp::SetProxyHttpsKorva(const String& AValeur) {
    SetChaine(FProxyHttpsKorva, AValeur);
    Inserer(FTabProxiesConnus, FProxyHttpsKorva);
}

void TypeConfigClientsHttp::SetTabExceptionsProxiesKorva(const TypeTabChaines& AValeur) {
    if (!SetTableau(FTabExceptionsProxiesKorva, AValeur)) return;
    for (const String& e : FTabExceptionsProxiesKorva)
        Inserer(FTabExceptionsProxiesConnues, e);
}

void TypeConfigClientsHttp::SetUrlConfigProxies(const String& AValeur) {
    SetChaine(FUrlConfigProxies, AValeur);
    Inserer(FTabUrlConfigProxiesConnues, FUrlConfigProxies);
}

void TypeConfigClientsHttp::SetTabProxiesConnus(const TypeTabChaines& AValeur) {
    SetTableau(FTabProxiesConnus, AValeur);
}

void TypeConfigClientsHttp::SetTabExceptionsProxiesConnues(const TypeTabChaines& AValeur) {
    SetTableau(FTabExceptionsProxiesConnues, AValeur);
}

void TypeConfigClientsHttp::SetTabUrlConfigProxiesConnues(const TypeTabChaines& AValeur) {
    SetTableau(FTabUrlConfigProxiesConnues, AValeur);
}

void TypeConfigClientsHttp::SetTabUrlTest(const TypeTabChaines& AValeur) {
    SetTableau(FTabUrlTest, AValeur);
}

// --- the lists ----------------------------------------------------------------------------

void TypeConfigClientsHttp::AjouterProxyConnu(const String& AProxy) {
    Inserer(FTabProxiesConnus, AProxy);
}

bool TypeConfigClientsHttp::ProxyConnuModifiable(const String& AProxy) const {
    if (AProxy.empty()) return false;
    return !EgalSansCasse(AProxy, FProxyHttpSysteme) && !EgalSansCasse(AProxy, FProxyHttpsSysteme);
}

void TypeConfigClientsHttp::SupprimerProxyConnu(const String& AProxy) {
    if (!ProxyConnuModifiable(AProxy)) return;
    Retirer(FTabProxiesConnus, AProxy);
    if (EgalSansCasse(FProxyHttpKorva, AProxy)) {
        FProxyHttpKorva.clear();
        ++FRevision;
    }
    if (EgalSansCasse(FProxyHttpsKorva, AProxy)) {
        FProxyHttpsKorva.clear();
        ++FRevision;
    }
    SupprimerInfoAuthDeProxy(AProxy);
}

void TypeConfigClientsHttp::AjouterExceptionProxiesConnue(const String& AException) {
    Inserer(FTabExceptionsProxiesConnues, AException);
}

bool TypeConfigClientsHttp::ExceptionProxiesConnueModifiable(const String& AException) const {
    return !Contient(FTabExceptionsProxiesSysteme, AException);
}

void TypeConfigClientsHttp::SupprimerExceptionProxiesConnue(const String& AException) {
    if (!ExceptionProxiesConnueModifiable(AException)) return;
    Retirer(FTabExceptionsProxiesConnues, AException);
    Retirer(FTabExceptionsProxiesKorva, AException);
}

void TypeConfigClientsHttp::AjouterUrlConfigProxiesConnue(const String& AUrl) {
    Inserer(FTabUrlConfigProxiesConnues, AUrl);
}

void TypeConfigClientsHttp::SupprimerUrlConfigProxiesConnue(const String& AUrl) {
    Retirer(FTabUrlConfigProxiesConnues, AUrl);
    if (!FUrlConfigProxies.empty() && EgalSansCasse(FUrlConfigProxies, String(Trim(AUrl)))) {
        FUrlConfigProxies.clear();
        ++FRevision;
    }
}

void TypeConfigClientsHttp::AjouterUrlTest(const String& AUrl) {
    Inserer(FTabUrlTest, AUrl);
}

bool TypeConfigClientsHttp::UrlTestModifiable(const String& AUrl) const {
    return Contient(FTabUrlTest, AUrl);
}

void TypeConfigClientsHttp::SupprimerUrlTest(const String& AUrl) {
    Retirer(FTabUrlTest, AUrl);
}

TypeConfigClientsHttp::TypeTabChaines TypeConfigClientsHttp::GetTabUrlTestPlusBuiltIn() const {
    TypeTabChaines urls;
    urls.reserve(FTabUrlTest.size() + 1);
    urls.push_back(UrlTestBuiltIn());
    urls.insert(urls.end(), FTabUrlTest.begin(), FTabUrlTest.end());
    return urls;
}

void TypeConfigClientsHttp::InsererDansTabExceptions(const String& AException,
                                                     TypeTabChaines& ATabExceptions) {
    bool present;
    const size_t position = Position(ATabExceptions, AException, present);
    if (!present)
        ATabExceptions.insert(ATabExceptions.begin() + static_cast<std::ptrdiff_t>(position),
                              AException);
}

// --- credentials --------------------------------------------------------------------------

bool TypeConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas,
                                                uint32_t APremierSchema, uint32_t& ASchemaRetenu,
                                                TypeInfoAuthHttp& AInfoAuth) {
    uint32_t choisi = 0;
    if (APremierSchema == kSchemaAuthDigest || APremierSchema == kSchemaAuthBasic)
        choisi = APremierSchema;
    else if (ASchemas & kSchemaAuthDigest)
        choisi = kSchemaAuthDigest;
    else if (ASchemas & kSchemaAuthBasic)
        choisi = kSchemaAuthBasic;
    ASchemaRetenu = choisi;

    const int64_t i = Indice(FTabProxiesAvecInfoAuth, AProxy);
    if (i < 0) return false;
    TypeInfoAuthHttp& stockees = FTabInfoAuth[static_cast<size_t>(i)];

    if (choisi != 0) {
        if (stockees.Schema != choisi && choisi == kSchemaAuthBasic && !AvecTls(AProxy)) {
            // Credentials given for another scheme never go out in clear on their own:
            // Digest when the proxy takes it too, else the user is asked for Basic.
            if (stockees.Schema == kSchemaAuthDigest && (ASchemas & kSchemaAuthDigest)) {
                choisi = kSchemaAuthDigest;
                ASchemaRetenu = choisi;
            } else {
                return false;
            }
        }
        if (stockees.Schema == choisi) {
            if (stockees.MemeValeurQue(AInfoAuth)) return false;
        } else {
            stockees.Schema = choisi;
            ++FRevision;
        }
    } else {
        if (stockees.Schema != kSchemaAuthDigest && stockees.Schema != kSchemaAuthBasic)
            return false;
        ASchemaRetenu = stockees.Schema;
    }
    AInfoAuth = stockees.Dupliquer();
    return true;
}

bool TypeConfigClientsHttp::TryGetInfoAuthStockees(const String& AProxy,
                                                   TypeInfoAuthHttp& AInfoAuth) const {
    const int64_t i = Indice(FTabProxiesAvecInfoAuth, AProxy);
    if (i < 0) return false;
    AInfoAuth = FTabInfoAuth[static_cast<size_t>(i)].Dupliquer();
    return true;
}

void TypeConfigClientsHttp::SetInfoAuthProxy(const String& AProxy,
                                             const TypeInfoAuthHttp& AInfoAuth) {
    const int64_t i = Indice(FTabProxiesAvecInfoAuth, AProxy);
    if (i >= 0) {
        FTabInfoAuth[static_cast<size_t>(i)] = AInfoAuth.Dupliquer();
    } else {
        bool present;
        const size_t position = Position(FTabProxiesAvecInfoAuth, AProxy, present);
        FTabProxiesAvecInfoAuth.insert(
            FTabProxiesAvecInfoAuth.begin() + static_cast<std::ptrdiff_t>(position), AProxy);
        FTabInfoAuth.insert(FTabInfoAuth.begin() + static_cast<std::ptrdiff_t>(position),
                            AInfoAuth.Dupliquer());
    }
    ++FRevision;
}

void TypeConfigClientsHttp::SupprimerInfoAuthDeProxy(const String& AProxy) {
    const int64_t i = Indice(FTabProxiesAvecInfoAuth, AProxy);
    if (i < 0) return;
    FTabProxiesAvecInfoAuth.erase(FTabProxiesAvecInfoAuth.begin() + i);
    FTabInfoAuth.erase(FTabInfoAuth.begin() + i);
    ++FRevision;
}

TypeConfigClientsHttp TypeConfigClientsHttp::Dupliquer() const {
    TypeConfigClientsHttp copie(*this);
    copie.FTabProxiesAvecInfoAuth.clear();
    copie.FTabInfoAuth.clear();
    return copie;
}

// --- the file -----------------------------------------------------------------------------

void TypeConfigClientsHttp::LireXml(const Ref<IElementXml>& ANoeudRacine,
                                    const TMagasinSecretsProxiesHttp* AMagasin) {
    Ref<INoeudXml> version1 = XMLUtils::SelectionnerNoeud(ANoeudRacine, kVersion1);
    if (!version1) return;
    const TMagasinSecretsProxiesHttp magasinUtilisateur(
        TMagasinSecretsProxiesHttp::FichierUtilisateur());
    // Everything is read into a copy, which replaces the record only once whole: a bad
    // element leaves neither half-read lists nor cleared credentials to be written back.
    TypeConfigClientsHttp lu(*this);
    lu.LireElement(version1, AMagasin ? *AMagasin : magasinUtilisateur);
    *this = std::move(lu);
}

void TypeConfigClientsHttp::LireElement(const Ref<INoeudXml>& AVersion1,
                                        const TMagasinSecretsProxiesHttp& AMagasin) {
    SetTabProxiesConnus(Textes(AVersion1, u"ProxiesConnus/Proxy/text()"));
    SetTabExceptionsProxiesConnues(Textes(AVersion1, u"ExceptionsProxiesConnues/Exception/text()"));
    SetTabUrlConfigProxiesConnues(Textes(AVersion1, u"UrlConfigProxiesConnues/Url/text()"));
    String texte;
    if (TryTexte(AVersion1, u"UtiliserVersionsTLSDuSysteme/text()", texte))
        SetAnciennesVersionsTLS(XMLUtils::ConvertirBooleenXsd(texte));
    if (TryTexte(AVersion1, u"GenreConfigProxy/text()", texte))
        SetGenreConfigProxy(Type_GenreConfigProxyClientsHttp::GenreConfigProxyDepuisNom(texte));
    else
        SetGenreConfigProxy(gcpConfigSysteme);
    SetProxyHttpKorva(Texte(AVersion1, u"ProxyHttpKorva/text()"));
    SetProxyHttpsKorva(Texte(AVersion1, u"ProxyHttpsKorva/text()"));
    SetTabExceptionsProxiesKorva(Textes(AVersion1, u"ExceptionsProxiesKorva/Exception/text()"));
    SetUrlConfigProxies(Texte(AVersion1, u"UrlConfigProxies/text()"));
    SetTabUrlTest(Textes(AVersion1, u"UrlTest/Url/text()"));

    FTabProxiesAvecInfoAuth.clear();
    FTabInfoAuth.clear();
    ++FRevision;
    Ref<IListeNoeudsXml> noeuds =
        XMLUtils::SelectionnerNoeuds(AVersion1, u"InfoAuthProxies/InfoAuthProxy");
    if (noeuds->Nombre() == 0) return;
    std::vector<TypeSecretProxyHttp> secrets;
    bool secretsLus = false;
    for (int32_t n = 0; n < noeuds->Nombre(); ++n) {
        Ref<INoeudXml> noeud = noeuds->Noeud(n);
        String proxy;
        if (!TryTexte(noeud, u"@Proxy", proxy))
            throw EErreurXml(Format(RS_InfoAuthProxyIncomplet_SS, {String(), String(u"Proxy")}));
        auto partie = [&](const Char* ANom) {
            Ref<INoeudXml> element = XMLUtils::SelectionnerNoeud(noeud, ANom);
            if (!element)
                throw EErreurXml(Format(RS_InfoAuthProxyIncomplet_SS, {proxy, String(ANom)}));
            return element->Texte();
        };
        const String schema = partie(u"Schema");
        const String identifiant = partie(u"Identifiant");
        const String motDePasse = partie(u"MotDePasse");
        uint64_t valeur = 0;
        plateforme::TSyntaxeEntier syntaxe;
        syntaxe.Maximum = UINT32_MAX;
        if (!plateforme::LireNaturel(schema, syntaxe, valeur))
            throw EConvertError(Format(RS_EntierIncorrect_S, {schema}));
        TypeInfoAuthHttp info;
        info.Schema = static_cast<uint32_t>(valeur);
        // Holders of an empty text rather than of nothing, so that EnClair answers "".
        info.Identifiant = TypeLoginOffusque::Create(String());
        info.MotDePasse = TypeMotDePasseOffusque::Create(String());
        if (!identifiant.empty()) info.Identifiant.ChargerChaineStockage(identifiant);
        if (!motDePasse.empty()) {
            // An older file kept the password here; the next write moves it to the store.
            info.MotDePasse.ChargerChaineStockage(motDePasse);
        } else {
            if (!secretsLus) {
                secrets = AMagasin.Lire();
                secretsLus = true;
            }
            TMagasinSecretsProxiesHttp::TryGetMotDePasse(secrets, proxy, info.Identifiant,
                                                         info.MotDePasse);
        }
        SetInfoAuthProxy(proxy, info);
    }
}

void TypeConfigClientsHttp::EcrireXml(const Ref<IElementXml>& ANoeudRacine,
                                      const TMagasinSecretsProxiesHttp* AMagasin) const {
    // The secrets first: when the store cannot be written, the file keeps its element.
    std::vector<TypeSecretProxyHttp> secrets;
    for (size_t i = 0; i < FTabProxiesAvecInfoAuth.size(); ++i)
        secrets.push_back(TypeSecretProxyHttp{FTabProxiesAvecInfoAuth[i],
                                              FTabInfoAuth[i].Identifiant.Dupliquer(),
                                              FTabInfoAuth[i].MotDePasse.Dupliquer()});
    if (AMagasin)
        AMagasin->Ecrire(secrets);
    else
        TMagasinSecretsProxiesHttp(TMagasinSecretsProxiesHttp::FichierUtilisateur())
            .Ecrire(secrets);

    if (Ref<INoeudXml> ancien = XMLUtils::SelectionnerNoeud(ANoeudRacine, kVersion1))
        ANoeudRacine->SupprimerFils(ancien);
    Ref<IElementXml> version1 = TXMLUtils::AjouterNoeudFils(ANoeudRacine, kVersion1);
    TXMLUtils::AjouterNoeudBool(version1, u"UtiliserVersionsTLSDuSysteme", FAnciennesVersionsTLS);
    TXMLUtils::AjouterNoeudTexte(
        version1, u"GenreConfigProxy",
        Type_GenreConfigProxyClientsHttp::NomGenreConfigProxy(FGenreConfigProxy));
    TXMLUtils::AjouterNoeudTexte(version1, u"ProxyHttpKorva", FProxyHttpKorva);
    TXMLUtils::AjouterNoeudTexte(version1, u"ProxyHttpsKorva", FProxyHttpsKorva);
    AjouterListe(version1, u"ExceptionsProxiesKorva", u"Exception", FTabExceptionsProxiesKorva);
    TXMLUtils::AjouterNoeudTexte(version1, u"UrlConfigProxies", FUrlConfigProxies);
    AjouterListe(version1, u"ProxiesConnus", u"Proxy", FTabProxiesConnus);
    AjouterListe(version1, u"ExceptionsProxiesConnues", u"Exception", FTabExceptionsProxiesConnues);
    AjouterListe(version1, u"UrlConfigProxiesConnues", u"Url", FTabUrlConfigProxiesConnues);
    AjouterListe(version1, u"UrlTest", u"Url", FTabUrlTest);
    Ref<IElementXml> infos = TXMLUtils::AjouterNoeudFils(version1, u"InfoAuthProxies");
    for (size_t i = 0; i < FTabProxiesAvecInfoAuth.size(); ++i) {
        Ref<IElementXml> info = TXMLUtils::AjouterNoeudFils(infos, u"InfoAuthProxy");
        TXMLUtils::AffecterAttribut(info, u"Proxy", FTabProxiesAvecInfoAuth[i]);
        TXMLUtils::AjouterNoeudCard(info, u"Schema", FTabInfoAuth[i].Schema);
        TXMLUtils::AjouterNoeudTexte(info, u"Identifiant",
                                     FTabInfoAuth[i].Identifiant.ValeurOffusquee.empty()
                                         ? String()
                                         : FTabInfoAuth[i].Identifiant.EnChaineStockage());
        // The password is the user's: it lives in the per-user store only.
        TXMLUtils::AjouterNoeudTexte(info, u"MotDePasse", String());
    }
}

// --- what sessions ask --------------------------------------------------------------------

TypeInfoProxyHttp
TypeConfigClientsHttp::ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp AGenre) const {
    switch (AGenre) {
    case gcpConfigSysteme:
        return InfoProxyDe(FProxyHttpSysteme, FProxyHttpsSysteme, FTabExceptionsProxiesSysteme);
    case gcpConfigKorva:
        return InfoProxyDe(FProxyHttpKorva, FProxyHttpsKorva, FTabExceptionsProxiesKorva);
    default:
        return InfoProxyDe(String(), String(), {});
    }
}

TypeInfoProxyHttp TypeConfigClientsHttp::ConstruireInfoProxy() const {
    return ConstruireInfoProxyDeGenre(FGenreConfigProxy);
}

TypeInfoCreationSessionClientsHttp
TypeConfigClientsHttp::ConstruireInfoCreation(bool AAnciennesVersionsTLS) const {
    TypeInfoCreationSessionClientsHttp info;
    info.UserAgent = FUserAgent;
    info.InfoProxy = ConstruireInfoProxy();
    info.UtiliserVersionsTLSDuSysteme = FUtiliserVersionsTLSDuSysteme;
    info.SansSupportTls1_3 = FSansSupportTls1_3;
    info.AnciennesVersionsTLS = AAnciennesVersionsTLS;
    return info;
}

void TypeConfigClientsHttp::AffecterInfoProxySysteme(const TypeInfoProxyHttp& AInfoProxy) {
    if (AInfoProxy.GenreConfig == 1) {
        SetProxyHttpSysteme(String());
        SetProxyHttpsSysteme(String());
        SetTabExceptionsProxiesSysteme({});
        return;
    }
    const TypeTabProxiesHttp proxies =
        Type_ProxiesHttp::ProxiesDepuisChaine(AInfoProxy.ServeurProxy);
    for (const TypeProxyHttp& p : proxies)
        AjouterProxyConnu(p.Adresse);
    SetProxyHttpSysteme(Type_ProxiesHttp::ProxyPourProtocole(proxies, u"http"));
    SetProxyHttpsSysteme(Type_ProxiesHttp::ProxyPourProtocole(proxies, u"https"));
    SetTabExceptionsProxiesSysteme(DecouperExceptions(AInfoProxy.PasDeProxyPour));
}

void TypeConfigClientsHttp::AppliquerPropositionModif(
    const TypePropositionModifConfigClientsHttp& AProposition) {
    SetGenreConfigProxy(AProposition.GenreConfigProxy);
    if (AProposition.GenreConfigProxy == gcpConfigKorva) {
        SetProxyHttpKorva(AProposition.ProxyHttpKorva);
        SetProxyHttpsKorva(AProposition.ProxyHttpsKorva);
        SetTabExceptionsProxiesKorva(AProposition.TabExceptionsProxiesKorva);
    } else if (AProposition.GenreConfigProxy == gcpUrlConfig) {
        SetUrlConfigProxies(AProposition.UrlConfigProxies);
    }
}

bool TypeConfigClientsHttp::TryGetProxyEffectif(const String& ANomServeur, bool AHttps,
                                                String& AProxy, String& AUrlAutoProxy) const {
    AProxy.clear();
    AUrlAutoProxy.clear();
    switch (FGenreConfigProxy) {
    case gcpConfigSysteme:
        AProxy = ProxyCandidat(FProxyHttpSysteme, FProxyHttpsSysteme, FTabExceptionsProxiesSysteme,
                               ANomServeur, AHttps);
        return true;
    case gcpConfigKorva:
        AProxy = ProxyCandidat(FProxyHttpKorva, FProxyHttpsKorva, FTabExceptionsProxiesKorva,
                               ANomServeur, AHttps);
        return true;
    case gcpUrlConfig:
        if (FUrlConfigProxies.empty()) return true;
        AUrlAutoProxy = FUrlConfigProxies;
        return false;
    case gcpWpad:
        return false;
    default:
        return true;
    }
}

String TypeConfigClientsHttp::GetProxyEffectifConfigSysteme(const String& ANomServeur,
                                                            bool AHttps) const {
    return ProxyCandidat(FProxyHttpSysteme, FProxyHttpsSysteme, FTabExceptionsProxiesSysteme,
                         ANomServeur, AHttps);
}
