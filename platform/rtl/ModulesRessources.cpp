#include "platform/rtl/ModulesRessources.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Zip.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace plateforme {

namespace {

struct TRessourceChargee {
    uint16_t Langue;
    std::string Octets;
};

// A module file loaded as data: its resources by (TYPE, NAME) in ASCII upper case, each
// language in the file's order.
struct TModuleDonnees {
    String NomFichier;
    int Chargements = 1;
    std::map<std::pair<String, String>, std::vector<TRessourceChargee>> Ressources;
};

struct TEtatModules {
    std::recursive_mutex Verrou;
    std::map<THandleModule, std::unique_ptr<TModuleDonnees>> Donnees;
    std::vector<THandleModule> Recenses;
    std::map<THandleModule, THandleModule> InstancesRessources;
    TChargeurModuleRessources Chargeur = nullptr;
    THandleModule Suivant = 0x10000;
};

TEtatModules& Etat() {
    static TEtatModules etat;
    return etat;
}

String NomFichierProgramme() {
    std::error_code erreur;
    const auto chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
    return erreur ? String() : DeUtf8(chemin.string());
}

String CheminComplet(const String& AChemin) {
    std::error_code erreur;
    const auto chemin = std::filesystem::absolute(std::filesystem::path(EnUtf8(AChemin)), erreur);
    return erreur ? AChemin : DeUtf8(chemin.lexically_normal().string());
}

// "TYPE/NAME/LANGID" with a decimal LANGID below 65536; false for any other entry name.
bool DecouperNomEntree(const String& ANom, String& AType, String& ANomRessource,
                       uint16_t& ALangue) {
    const auto premier = ANom.find(u'/');
    const auto dernier = ANom.rfind(u'/');
    if (premier == String::npos || dernier == premier || premier == 0) return false;
    uint64_t valeur = 0;
    if (!LireNaturel(std::u16string_view(ANom).substr(dernier + 1),
                     {.Maximum = 0xFFFF, .ChiffresMax = 5}, valeur) ||
        dernier == premier + 1)
        return false;
    AType = MajusculesAscii(ANom.substr(0, premier));
    ANomRessource = MajusculesAscii(ANom.substr(premier + 1, dernier - premier - 1));
    ALangue = static_cast<uint16_t>(valeur);
    return true;
}

std::unique_ptr<TModuleDonnees> LireModule(const String& AChemin) {
    TMemoryStream flux;
    try {
        // The size first: a hostile file is never read into memory.
        TFileStream fichier(AChemin, fmOpenRead | fmShareDenyNone);
        const int64_t taille = fichier.Size();
        if (taille < 0 || static_cast<uint64_t>(taille) > kTailleMaxModuleDonnees) return nullptr;
        flux.CopyFrom(&fichier, 0);
    } catch (const Exception&) {
        return nullptr;
    }
    flux.Seek(0, soBeginning);
    auto module = std::make_unique<TModuleDonnees>();
    module->NomFichier = AChemin;
    try {
        TZipFile zip;
        zip.Open(&flux, zmRead);
        // The directory alone says how much the entries would make us hold.
        if (zip.FileCount() > static_cast<int>(kEntreesMaxModuleDonnees)) return nullptr;
        uint64_t contenus = 0;
        for (int i = 0; i < zip.FileCount(); ++i) {
            contenus += zip.UncompressedSize64(i);
            if (contenus > kContenusMaxModuleDonnees) return nullptr;
        }
        for (int i = 0; i < zip.FileCount(); ++i) {
            String type, nom;
            uint16_t langue = 0;
            if (!DecouperNomEntree(zip.FileName(i), type, nom, langue)) continue;
            const TBytes contenu = zip.Read(i);
            module->Ressources[{type, nom}].push_back(
                {langue, std::string(contenu.begin(), contenu.end())});
        }
    } catch (const Exception&) {
        return nullptr;
    }
    return module;
}

bool RessourceProgramme(std::u16string_view ANom, std::u16string_view AType, std::string& AOctets) {
    try {
        TResourceStream flux{String(ANom), String(AType)};
        AOctets.assign(reinterpret_cast<const char*>(flux.Memory()),
                       static_cast<size_t>(flux.Size()));
        return true;
    } catch (const EResNotFound&) {
    }
    // The program's "DRC" text is made from its string table.
    if (EgalSansCasseAscii(ANom, u"DRC") && EgalSansCasseAscii(AType, RT_RCDATA)) {
        AOctets = TexteDrcProgramme();
        return true;
    }
    return false;
}

const std::vector<TRessourceChargee>*
RessourcesDonnees(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType) {
    auto& etat = Etat();
    const auto module = etat.Donnees.find(AModule);
    if (module == etat.Donnees.end()) return nullptr;
    const auto trouve =
        module->second->Ressources.find({MajusculesAscii(AType), MajusculesAscii(ANom)});
    return trouve == module->second->Ressources.end() ? nullptr : &trouve->second;
}

} // namespace

std::vector<TModuleCharge> ModulesCharges() {
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    std::vector<TModuleCharge> modules;
    auto ajouter = [&](THandleModule AInstance, const String& ANom) {
        const auto instance = etat.InstancesRessources.find(AInstance);
        modules.push_back(
            {AInstance, instance == etat.InstancesRessources.end() ? 0 : instance->second, ANom});
    };
    ajouter(HandleProgramme(), NomFichierProgramme());
    for (const THandleModule module : etat.Recenses)
        ajouter(module, NomFichierModule(module));
    return modules;
}

void RecenserModule(THandleModule AInstance) {
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    if (std::find(etat.Recenses.begin(), etat.Recenses.end(), AInstance) == etat.Recenses.end())
        etat.Recenses.push_back(AInstance);
}

void RetirerModule(THandleModule AInstance) {
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    std::erase(etat.Recenses, AInstance);
    etat.InstancesRessources.erase(AInstance);
}

THandleModule InstanceRessources(THandleModule AModule) {
    auto& etat = Etat();
    std::unique_lock garde(etat.Verrou);
    if (const auto trouve = etat.InstancesRessources.find(AModule);
        trouve != etat.InstancesRessources.end() && trouve->second != 0)
        return trouve->second;
    const TChargeurModuleRessources chargeur = etat.Chargeur;
    garde.unlock();
    const String nom =
        AModule == HandleProgramme() ? NomFichierProgramme() : NomFichierModule(AModule);
    THandleModule instance = chargeur != nullptr ? chargeur(nom) : 0;
    garde.lock();
    // The loader may have attached an instance itself.
    if (const auto trouve = etat.InstancesRessources.find(AModule);
        trouve != etat.InstancesRessources.end() && trouve->second != 0)
        return trouve->second;
    if (instance == 0) instance = AModule;
    etat.InstancesRessources[AModule] = instance;
    return instance;
}

void DefinirInstanceRessources(THandleModule AModule, THandleModule AInstance) {
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    if (AInstance == 0)
        etat.InstancesRessources.erase(AModule);
    else
        etat.InstancesRessources[AModule] = AInstance;
}

TChargeurModuleRessources DefinirChargeurModuleRessources(TChargeurModuleRessources AChargeur) {
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    return std::exchange(etat.Chargeur, AChargeur);
}

THandleModule ChargerModuleDonnees(const String& AChemin) {
    if (AChemin.empty()) return 0;
    const String chemin = CheminComplet(AChemin);
    auto& etat = Etat();
    {
        std::lock_guard garde(etat.Verrou);
        for (auto& [handle, module] : etat.Donnees)
            if (module->NomFichier == chemin) {
                ++module->Chargements;
                return handle;
            }
    }
    auto module = LireModule(chemin);
    if (module == nullptr) return 0;
    std::lock_guard garde(etat.Verrou);
    const THandleModule handle = etat.Suivant++;
    etat.Donnees.emplace(handle, std::move(module));
    return handle;
}

void LibererModuleDonnees(THandleModule AModule) {
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    const auto trouve = etat.Donnees.find(AModule);
    if (trouve == etat.Donnees.end()) return;
    if (--trouve->second->Chargements == 0) etat.Donnees.erase(trouve);
}

String NomFichierModule(THandleModule AModule) {
    if (AModule == HandleProgramme()) return NomFichierProgramme();
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    const auto trouve = etat.Donnees.find(AModule);
    return trouve == etat.Donnees.end() ? String() : trouve->second->NomFichier;
}

bool LireRessource(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType,
                   uint16_t ALangue, std::string& AOctets) {
    if (AModule == HandleProgramme()) return RessourceProgramme(ANom, AType, AOctets);
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    const auto* ressources = RessourcesDonnees(AModule, ANom, AType);
    if (ressources == nullptr) return false;
    for (const auto& ressource : *ressources)
        if (ressource.Langue == ALangue) {
            AOctets = ressource.Octets;
            return true;
        }
    return false;
}

bool LireRessource(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType,
                   std::string& AOctets) {
    if (AModule == HandleProgramme()) return RessourceProgramme(ANom, AType, AOctets);
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    const auto* ressources = RessourcesDonnees(AModule, ANom, AType);
    if (ressources == nullptr || ressources->empty()) return false;
    AOctets = ressources->front().Octets;
    return true;
}

bool LanguesRessource(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType,
                      std::vector<uint16_t>& ALangues) {
    ALangues.clear();
    auto& etat = Etat();
    std::lock_guard garde(etat.Verrou);
    const auto* ressources = RessourcesDonnees(AModule, ANom, AType);
    if (ressources == nullptr || ressources->empty()) return false;
    for (const auto& ressource : *ressources)
        ALangues.push_back(ressource.Langue);
    return true;
}

void EcrireModuleDonnees(const String& AChemin, const std::vector<TRessourceModule>& ARessources) {
    TMemoryStream flux;
    {
        TZipFile zip;
        zip.Open(&flux, zmWrite);
        for (const auto& ressource : ARessources)
            zip.Add(TBytes(ressource.Octets.begin(), ressource.Octets.end()),
                    ressource.Type + u"/" + ressource.Nom + u"/" + IntToStr(ressource.Langue));
        zip.Close();
    }
    EcrireFichierAtomique(AChemin, flux.Memory(), static_cast<size_t>(flux.Size()));
}

} // namespace plateforme
