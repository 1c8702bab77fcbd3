#pragma once
// The service parameters of one server of a multi-server application, as far as the console
// needs them today: the kind, label, description and dependencies of the service, its name
// (kind, version, server) and the service account, held obfuscated.

#include "foundation/system/OffuscationMemoire.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

class TParametresServicesNTMultiServeurInfosXFCG {
public:
    String IdentifiantGenre;
    String Libelle;
    // Added to the label: " (%x)" already filled with the server name's checksum.
    String Suffixe;
    String RessourceDescription;
    std::vector<String> Dependances;
    TypeVersion Version;
    String NomServeur;
    TypeLoginOffusque Login;
    TypeMotDePasseOffusque MotDePasse;

    // The kind identifier, the version's first two numbers, the server name's CRC-32 in
    // eight upper-case hexadecimal digits: "ServeurVELNET_2026.1_1C57DB13".
    String NomService() const;
    String LibelleComplet() const { return Libelle + Suffixe; }
};
