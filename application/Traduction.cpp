#include "application/Traduction.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/ExceptionSysteme.h"
#include "foundation/text/EntiteSgml.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/system/ParametresProcessus.h"

#include <algorithm>
#include <cstring>

KT_CHAINE_RESSOURCE(RS_InstallationIncorrecte,
                    u"Installation incorrecte : impossible de charger le module de ressources.");
KT_CHAINE_RESSOURCE(RS_CleTraductionEnDoublon, u"La clé de traduction %s est en doublon.");

KT_DEFINIR_CLASSE(TDictionnaireTraductions, TObjetInterfacable, IDictionnaireTraductions)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonDictionnaireTraductions)

namespace {

constexpr uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
// The bounds of a language module, far beyond what the program needs (one language
// installed, some 600 texts): beyond them the module is no installation of ours. Every key
// holds a text for each language, so that both together bound what a start holds (some
// 2 kB a key at the bounds, 34 MB in all).
constexpr size_t kLanguesMax = 32;
constexpr size_t kClesMax = 16384;
constexpr std::u16string_view kFragmentSansPrefixe = u"_RS_SP_";
constexpr std::u16string_view kFinChaine = u"</chaine>";

TLiensLangues gLiens;

// Every line break as CR LF: CR LF stays, a lone CR or LF becomes CR LF.
String FinsDeLigneParDefaut(std::u16string_view ATexte) {
    String resultat;
    resultat.reserve(ATexte.size());
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        if (c == u'\r') {
            resultat += u"\r\n";
            if (i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            resultat += u"\r\n";
        } else {
            resultat += c;
        }
    }
    return resultat;
}

const TEntitesXml& EntitesXml() {
    static const TEntitesXml entites;
    return entites;
}

String DecoderEntitesXml(const String& ATexte) {
    return FragmentSgml::DecoderEntites(ATexte, &EntitesXml(), false);
}

// The keys in the process's start-up locale's lower case (fr-FR).
String CleMinuscule(const String& ACle) {
    return plateforme::MinusculesUtilisateur(ACle);
}

TLangues LanguesPreferees() {
    return gLiens.LanguesPrefereesThread != nullptr ? gLiens.LanguesPrefereesThread() : TLangues{};
}

// A "DRC" text: byte-order mark detected, code page 1252 otherwise.
String TexteDrc(const std::string& AOctets) {
    const auto* octets = reinterpret_cast<const uint8_t*>(AOctets.data());
    const size_t taille = AOctets.size();
    if (taille >= 3 && octets[0] == 0xEF && octets[1] == 0xBB && octets[2] == 0xBF)
        return TEncoding::UTF8()->GetString(octets + 3, taille - 3);
    if (taille >= 2 && octets[0] == 0xFF && octets[1] == 0xFE)
        return TEncoding::Unicode()->GetString(octets + 2, taille - 2);
    if (taille >= 2 && octets[0] == 0xFE && octets[1] == 0xFF)
        return TEncoding::BigEndianUnicode()->GetString(octets + 2, taille - 2);
    return TEncoding::ANSI()->GetString(octets, taille);
}

class TVerrou {
public:
    explicit TVerrou(plateforme::TSectionCritique& ASection) : FSection(ASection) {
        FSection.Entrer();
    }
    ~TVerrou() { FSection.Sortir(); }

private:
    plateforme::TSectionCritique& FSection;
};

} // namespace

void DefinirLiensLangues(const TLiensLangues& ALiens) {
    gLiens = ALiens;
}

const TLiensLangues& LiensLangues() {
    return gLiens;
}

size_t HachageModuleEtIdRessource::operator()(const TypeModuleEtIdRessource& A) const noexcept {
    return std::hash<uint64_t>()(A.Module * 0x9E3779B97F4A7C15ull ^ A.IdRessource);
}

// --- TChaineMultilingue ---------------------------------------------------------------

TChaineMultilingue::TChaineMultilingue(const TLangues& ALangues)
    : FTraductions(ALangues.size()), FDefinies(ALangues.size(), false),
      FTraductionsInit(ALangues.size()), FPersonnalisees(ALangues.size(), false) {}

bool TChaineMultilingue::GetTraductionDeLangue(size_t AIndice, String& ATexte) const {
    if (AIndice < FDefinies.size() && FDefinies[AIndice]) {
        ATexte = FTraductions[AIndice];
        return true;
    }
    ATexte.clear();
    return false;
}

void TChaineMultilingue::SetTraductionDeLangue(size_t AIndice, const String& ATexte) {
    if (AIndice >= FTraductions.size()) return;
    FTraductions[AIndice] = ATexte;
    FDefinies[AIndice] = true;
}

String TChaineMultilingue::GetTraduction(const TLangues& ALangues, size_t AIndiceParDefaut,
                                         bool AAjouterPrefixe) const {
    if (FTraductions.empty()) return String();
    if (ALangues.size() == 1) return FTraductions[0];
    auto donner = [&](size_t AIndice) {
        const String& texte = AIndice < FTraductions.size() ? FTraductions[AIndice] : String();
        return AAjouterPrefixe ? FPrefixe + texte : texte;
    };
    for (const uint16_t langue : LanguesPreferees())
        for (size_t i = 0; i < ALangues.size() && i < FDefinies.size(); ++i)
            if (ALangues[i] == langue && FDefinies[i]) return donner(i);
    return donner(AIndiceParDefaut);
}

TLangues TChaineMultilingue::LanguesEvaluees(const TLangues& ALangues, size_t AIndiceParDefaut) {
    if (ALangues.size() == 1) return ALangues;
    TLangues resultat;
    for (const uint16_t langue : LanguesPreferees())
        if (std::find(ALangues.begin(), ALangues.end(), langue) != ALangues.end() &&
            std::find(resultat.begin(), resultat.end(), langue) == resultat.end())
            resultat.push_back(langue);
    if (resultat.empty() && AIndiceParDefaut < ALangues.size())
        resultat.push_back(ALangues[AIndiceParDefaut]);
    return resultat;
}

bool TChaineMultilingue::Referencer() {
    return !std::exchange(FDejaReferencee, true);
}

void TChaineMultilingue::PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation,
                                                  size_t AIndice, uint16_t ALangue) {
    if (AIndice >= FDefinies.size() || !FDefinies[AIndice]) return;
    if (FPersonnalisees[AIndice]) {
        FTraductions[AIndice] = FTraductionsInit[AIndice];
    } else {
        FTraductionsInit[AIndice] = FTraductions[AIndice];
        FPersonnalisees[AIndice] = true;
    }
    if (APersonnalisation != nullptr)
        APersonnalisation->Personnaliser(FTraductions[AIndice], ALangue);
}

// --- TDictionnaireTraductions ---------------------------------------------------------

TDictionnaireTraductions::TDictionnaireTraductions() : TObjetInterfacable(true) {
    for (int32_t i = 0; i <= plateforme::ParamCount(); ++i)
        if (plateforme::ParamStr(i).find(u"-NumerosClesTraduction") != String::npos)
            FAjouterPrefixe = true;
    const plateforme::THandleModule programme = plateforme::HandleProgramme();
    const plateforme::THandleModule instance = plateforme::InstanceRessources(programme);
    if (instance == programme) throw Exception(RS_InstallationIncorrecte);
    EnumererLangues(instance);
    for (size_t i = 0; i < FLangues.size(); ++i) {
        std::string octets;
        if (plateforme::LireRessource(instance, u"CHAINES", RT_RCDATA, FLangues[i], octets))
            ChargerChaines(i, plateforme::DeUtf8(octets));
    }
    for (const auto& module : plateforme::ModulesCharges()) {
        std::string octets;
        if (plateforme::LireRessource(module.Instance, u"DRC", RT_RCDATA, octets))
            AnalyserDrc(TexteDrc(octets), module.Instance);
    }
}

TDictionnaireTraductions::~TDictionnaireTraductions() {
    if (gLiens.Liberer != nullptr) gLiens.Liberer();
    FDictParModuleEtIdRessource.clear();
    FDictParCle.clear();
}

void TDictionnaireTraductions::EnumererLangues(plateforme::THandleModule AInstance) {
    TLangues langues;
    if (!plateforme::LanguesRessource(AInstance, u"CHAINES", RT_RCDATA, langues)) {
        plateforme::SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"EnumResourceLanguages");
    }
    if (langues.size() > kLanguesMax) throw Exception(RS_InstallationIncorrecte);
    if (std::find(langues.begin(), langues.end(), kLangueDeveloppement) == langues.end()) {
        langues.push_back(kLangueDeveloppement);
        FLangueDevAjoutee = true;
    }
    FLangues = langues;
    FIndiceLangueParDefaut = static_cast<size_t>(
        std::find(FLangues.begin(), FLangues.end(), kLangueDeveloppement) - FLangues.begin());
    if (gLiens.ConstruireDefinitionsLangues != nullptr)
        gLiens.ConstruireDefinitionsLangues(FLangues);
}

TChaineMultilingue* TDictionnaireTraductions::ChaineDeCle(const String& ACle) {
    const String cle = CleMinuscule(ACle);
    auto trouve = FDictParCle.find(cle);
    if (trouve == FDictParCle.end())
        trouve = FDictParCle.emplace(cle, std::make_unique<TChaineMultilingue>(FLangues)).first;
    return trouve->second.get();
}

void TDictionnaireTraductions::ChargerChaines(size_t AIndice, const String& ATexte) {
    constexpr std::u16string_view kNumero = u"numero=\"";
    constexpr std::u16string_view kCle = u"cle=\"";
    size_t position = 0;
    // The next number of the text, searched again only once passed: a text without numbers
    // is read once, not once per element.
    size_t debutNumero = ATexte.find(kNumero);
    while (position < ATexte.size()) {
        const size_t debutCle = ATexte.find(kCle, position);
        if (debutCle == String::npos) break;
        // Only a number of this element counts, never one of a later element.
        String prefixe;
        if (debutNumero != String::npos && debutNumero < position)
            debutNumero = ATexte.find(kNumero, position);
        if (debutNumero != String::npos && debutNumero < debutCle) {
            const size_t debut = debutNumero + kNumero.size();
            const size_t fin = ATexte.find(u'"', debut);
            if (fin != String::npos && fin < debutCle)
                prefixe = ATexte.substr(debut, fin - debut) + u" ";
        }
        const size_t debut = debutCle + kCle.size();
        const size_t finCle = ATexte.find(u'"', debut);
        if (finCle == String::npos) break;
        const String cle = DecoderEntitesXml(ATexte.substr(debut, finCle - debut));
        String texte;
        if (finCle + 1 < ATexte.size() && ATexte[finCle + 1] == u'/') {
            position = finCle + 2;
        } else {
            const size_t debutTexte = finCle + 2;
            const size_t finTexte = ATexte.find(kFinChaine, std::min(debutTexte, ATexte.size()));
            // An element never closed ends the reading.
            if (finTexte == String::npos) break;
            texte = String(Trim(DecoderEntitesXml(FinsDeLigneParDefaut(
                std::u16string_view(ATexte).substr(debutTexte, finTexte - debutTexte)))));
            position = finTexte + kFinChaine.size();
        }
        TChaineMultilingue* chaine = ChaineDeCle(cle);
        if (FDictParCle.size() > kClesMax) throw Exception(RS_InstallationIncorrecte);
        if (cle.find(kFragmentSansPrefixe) == String::npos) chaine->SetPrefixe(prefixe);
        chaine->SetTraductionDeLangue(AIndice, texte);
    }
}

void TDictionnaireTraductions::AnalyserDrc(const String& ATexte, uint64_t AModule) {
    constexpr std::u16string_view kDefine = u"#define ";
    size_t position = 0;
    size_t positionTable = 0;
    // The default text of the key from the string table, read forward only.
    auto lireValeur = [&](const String& ACle) {
        const String entete = u"\t" + ACle + u",\tL\"";
        const size_t debut = ATexte.find(entete, positionTable);
        if (debut == String::npos) return String();
        size_t p = debut + entete.size();
        String valeur;
        while (true) {
            const size_t barre = ATexte.find(u'\\', p);
            const size_t guillemet = ATexte.find(u'"', p);
            if (barre == String::npos || guillemet == String::npos || guillemet < barre) break;
            valeur.append(ATexte, p, barre - p);
            if (barre + 1 >= ATexte.size()) {
                p = barre + 1;
                break;
            }
            const Char c = ATexte[barre + 1];
            p = barre + 2;
            switch (c) {
            case u'r':
                valeur += u'\r';
                break;
            case u'n':
                valeur += u'\n';
                break;
            case u't':
                valeur += u'\t';
                break;
            case u'x': {
                // Up to four digits; none gives the character 0.
                uint64_t code = 0;
                plateforme::LireNaturelEn(ATexte, p, {.Hexadecimal = true, .ChiffresMax = 4}, code);
                valeur += static_cast<Char>(code);
                break;
            }
            default:
                valeur += c;
            }
        }
        const size_t guillemet = ATexte.find(u'"', p);
        if (guillemet == String::npos) {
            valeur.append(ATexte, p);
            positionTable = ATexte.size();
        } else {
            valeur.append(ATexte, p, guillemet - p);
            positionTable = guillemet + 1;
        }
        return FinsDeLigneParDefaut(valeur);
    };
    while (true) {
        const size_t define = ATexte.find(kDefine, position);
        if (define == String::npos) break;
        const size_t debutCle = define + kDefine.size();
        const size_t blanc = ATexte.find(u' ', debutCle);
        if (blanc == String::npos) break;
        const String cle = ATexte.substr(debutCle, blanc - debutCle);
        const std::u16string_view chiffres = std::u16string_view(ATexte).substr(blanc + 1, 5);
        uint64_t id = 0;
        if (!chiffres.empty() && !plateforme::LireNaturel(chiffres, {}, id))
            throw EConvertError(Format(RS_EntierIncorrect_S, {chiffres}));
        position = blanc + 7;
        TChaineMultilingue* chaine = ChaineDeCle(cle);
        if (FDictParCle.size() > kClesMax) throw Exception(RS_InstallationIncorrecte);
        if (!chaine->Referencer()) throw Exception(Format(RS_CleTraductionEnDoublon, {cle}));
        if (!FDictParModuleEtIdRessource.emplace(TypeModuleEtIdRessource{AModule, id}, chaine)
                 .second)
            throw EListError(RS_DoublonsNonAutorises);
        String existant;
        if (!chaine->GetTraductionDeLangue(FIndiceLangueParDefaut, existant))
            chaine->SetTraductionDeLangue(FIndiceLangueParDefaut, String(Trim(lireValeur(cle))));
    }
}

TLangues TDictionnaireTraductions::GetLangues() {
    TVerrou verrou(FSectionCritique);
    return FLangues;
}

TLangues TDictionnaireTraductions::GetLanguesEvaluees() {
    TVerrou verrou(FSectionCritique);
    return TChaineMultilingue::LanguesEvaluees(FLangues, FIndiceLangueParDefaut);
}

String TDictionnaireTraductions::TraductionDeCle(const String& ACle) {
    TVerrou verrou(FSectionCritique);
    return ChaineDeCle(ACle)->GetTraduction(FLangues, FIndiceLangueParDefaut, FAjouterPrefixe);
}

String TDictionnaireTraductions::TraductionDeRessource(uint64_t AModule, uint64_t AIdRessource) {
    TVerrou verrou(FSectionCritique);
    const auto trouve = FDictParModuleEtIdRessource.find({AModule, AIdRessource});
    if (trouve == FDictParModuleEtIdRessource.end()) return String();
    return trouve->second->GetTraduction(FLangues, FIndiceLangueParDefaut, FAjouterPrefixe);
}

void TDictionnaireTraductions::PersonnaliserTraductions(
    IPersonnalisationTraductions* APersonnalisation, uint16_t ALangue) {
    TVerrou verrou(FSectionCritique);
    const auto position = std::find(FLangues.begin(), FLangues.end(), ALangue);
    size_t indice = FLangues.size();
    if (position != FLangues.end()) {
        indice = static_cast<size_t>(position - FLangues.begin());
        for (auto& [cle, chaine] : FDictParCle)
            chaine->PersonnaliserTraductions(APersonnalisation, indice, ALangue);
    }
    const uint16_t neutre = ALangue & 0x3FF;
    const auto positionNeutre = std::find(FLangues.begin(), FLangues.end(), neutre);
    if (positionNeutre != FLangues.end() &&
        static_cast<size_t>(positionNeutre - FLangues.begin()) != indice) {
        const auto j = static_cast<size_t>(positionNeutre - FLangues.begin());
        for (auto& [cle, chaine] : FDictParCle)
            chaine->PersonnaliserTraductions(APersonnalisation, j, ALangue);
    }
}

bool TDictionnaireTraductions::EstCharge() {
    TVerrou verrou(FSectionCritique);
    return !FDictParCle.empty() && !FDictParModuleEtIdRessource.empty();
}

// --- TSingletonDictionnaireTraductions ------------------------------------------------

namespace {
// Worker threads read the dictionary while the main thread creates or forgets it, and its
// reference count is not atomic: they borrow the pointer under this lock, never a reference.
plateforme::TSectionCritique& VerrouSingleton() {
    static plateforme::TSectionCritique verrou;
    return verrou;
}
Ref<IDictionnaireTraductions> gDictionnaire;
bool gCreationTentee = false;
} // namespace

IDictionnaireTraductions* TSingletonDictionnaireTraductions::Dictionnaire() {
    {
        TVerrou verrou(VerrouSingleton());
        // A call made during the creation (from the constructor) sees the attempt and gets
        // nothing yet, as a worker thread does.
        if (gDictionnaire || gCreationTentee) return gDictionnaire.Get();
        if (!plateforme::EstThreadPrincipal()) return nullptr;
        gCreationTentee = true;
    }
    Ref<IDictionnaireTraductions> cree;
    try {
        cree = Ref<IDictionnaireTraductions>(Creer<TDictionnaireTraductions>());
    } catch (const Exception&) {
        return nullptr;
    }
    TClasseFinalisable::RecenserFinalisation(&ClasseFinalisable, cfFinalisationTardive);
    TVerrou verrou(VerrouSingleton());
    gDictionnaire = std::move(cree);
    return gDictionnaire.Get();
}

Ref<IDictionnaireTraductions> TSingletonDictionnaireTraductions::GetDictionnaire() {
    return Ref<IDictionnaireTraductions>(Dictionnaire());
}

void TSingletonDictionnaireTraductions::Finaliser() {
    Ref<IDictionnaireTraductions> ancien;
    TVerrou verrou(VerrouSingleton());
    ancien = std::move(gDictionnaire);
    gDictionnaire = nullptr;
}

void TSingletonDictionnaireTraductions::Reinitialiser() {
    Ref<IDictionnaireTraductions> ancien;
    TVerrou verrou(VerrouSingleton());
    ancien = std::move(gDictionnaire);
    gDictionnaire = nullptr;
    gCreationTentee = false;
}
