#pragma once
// The folder overrides of the machine and the internal folder of an application.
//
// The overrides are string values of one key of HKEY_LOCAL_MACHINE: "CSIDL_COMMON_APPDATA"
// (the common application data of every program of the suite), "CSIDL_MYDOCUMENTS" (the
// user's documents) and, named after an installation folder (an executable's folder without
// final delimiter), the common application data of the programs of that folder only.

#include "platform/rtl/Chaines.h"

class ISurchargeRepertoiresWindows;

namespace CalculDossierSpecial {

extern const Char* const CleSurchargeRepertoires;     // below HKEY_LOCAL_MACHINE
extern const Char* const NomSurchargeDonneesCommunes; // "CSIDL_COMMON_APPDATA"
extern const Char* const NomSurchargeDocuments;       // "CSIDL_MYDOCUMENTS"

// Writes the held overrides, each replacing a value of the same name. When the key cannot
// be opened for writing (no right on the machine's registry), nothing is written and
// nothing is reported; a value the registry refuses raises ERegistryException.
void EnregistrerSurcharges(ISurchargeRepertoiresWindows* ASurcharges);

// The overrides that apply to the running executable: its folder's value, else
// "CSIDL_COMMON_APPDATA"; and "CSIDL_MYDOCUMENTS". Any failure leaves both empty.
void LireSurcharges(String& ADossierDonneesCommunes, String& ADossierDocuments);

// The platform's folders the overrides replace: the common application data (the machine
// root) and the user's documents folder (xdg-user-dir's DOCUMENTS). No final delimiter.
String DossierDonneesCommunesMachine();
String DossierDocumentsUtilisateur();

// The data folder of LireSurcharges (else the common application data), "KorvaTessaline",
// "_Interne", "Applications", then the executable's full path without its extension, every
// "/" (or "\") replaced by "#" and every ":" removed; ends with "/". An empty AExe stands
// for the running executable.
String DossierInterneApplication(const String& AExe = String());

} // namespace CalculDossierSpecial
