#include "application/FichiersInstallationProgramme.h"

#include "application/ChangementDeLangue.h"
#include "foundation/system/KtPath.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/ModulesRessources.h"

#include <string>

namespace FichiersInstallationProgramme {

namespace {

constexpr uint16_t kLangueFrancaisFrance = 1036;

void EcrireTexte(const String& AChemin, const std::string& ATexte) {
    plateforme::EcrireFichierAtomique(AChemin, reinterpret_cast<const uint8_t*>(ATexte.data()),
                                      ATexte.size());
}

} // namespace

void Ecrire(const String& AExecutable, const String& AVersion) {
    const String dossier = KtPath::DossierDe(AExecutable);
    const String nom = AExecutable.substr(AExecutable.find_last_of(u'/') + 1);
    const String module = nom + u".fr-FR";
    const std::string langue = std::to_string(kLangueFrancaisFrance);

    plateforme::EcrireModuleDonnees(
        KtPath::CombinerChemin(dossier, module),
        {{u"RCDATA", u"CHAINES", kLangueFrancaisFrance, "<chaines>\r\n</chaines>\r\n"},
         {kTypeRessourceVersion, u"1", kLangueFrancaisFrance, plateforme::EnUtf8(AVersion)}});
    EcrireTexte(KtPath::CombinerChemin(dossier, nom + u".lng"),
                "[Module_fr-FR]\r\nFichier=" + plateforme::EnUtf8(module) +
                    "\r\nLangues=" + langue + "\r\nLangueParDefaut=" + langue + "\r\n");
    EcrireTexte(KtPath::CombinerChemin(dossier, nom + u".distrib"), "PAYSDISTRIBUTION=FRANCE\r\n");
}

} // namespace FichiersInstallationProgramme
