#pragma once
// Paths and folders: joining a folder and a name, the common folder of two paths, the
// expansion of environment variables, and the folder of the executable, which knows the
// layout of a development tree.
//
// Paths are Linux paths: "/" is the delimiter where Windows has "\", and an absolute path
// (one starting with "/") plays the part of a name that carries a drive ("D:") or a UNC
// server: it is never joined to a folder. There are no drive letters. Where a path must
// become one name (the internal folder of an application), its "/" already become "#".

#include "platform/rtl/Chaines.h"

namespace KtPath {

constexpr Char DelimiteurChemin = u'/';

// The folder and the name joined with one delimiter. An absolute name is returned as it
// is; an empty folder gives the name. With AEtendre the result is made absolute against
// the current folder and normalised (CheminComplet).
String CombinerChemin(const String& ADossier, const String& ANom, bool AEtendre = false);

// The full path of a path, made absolute against the current folder, with "." and ".."
// components resolved (no link is followed).
String CheminComplet(const String& AChemin);

// The folder of a path, without its final delimiter; "" when the path has none.
String DossierDe(const String& AChemin);

// The longest common folder of two paths, with its final delimiter: both get a final
// delimiter, the common beginning is cut after its last delimiter; "" when it holds none.
// Letters are compared exactly: Linux names are case-sensitive, so /A/ and /a/ are two
// folders.
String DossierCommun(const String& AChemin1, const String& AChemin2);

// Expands the %NAME% references of the text (unknown ones stay as written); a text that
// cannot be expanded gives "".
String DevelopperVariablesEnvironnement(const String& ATexte);

} // namespace KtPath

// The binary folder of a module. In a development tree the module lies in
// <root>/bin/<configuration>/win64/: its binary folder is then <root>/bin/, as for an
// installed program, so both find the same neighbours.
struct TypeNomEtPlateformeDossierBin {
    // The binary folder, with its final "/".
    String Nom;
    // "win64" when the module runs from the platform folder of a development tree, else "".
    String Plateforme;
    // The configuration folder between "/bin/" and "/win64/" in that case, else "".
    String Configuration;

    // Fills the description from the module's file (the main executable when
    // AExePrincipal, else the module that holds this code: the same file here); does
    // nothing while Nom is set.
    void Init(bool AExePrincipal);
    // The same from a module's full path.
    void InitDepuisFichier(const String& AFichierModule);
    // Nom, then ASousDossier + "/" when not empty, then Configuration + "/" when not empty.
    String DossierAnnexe(const String& ASousDossier) const;
};

namespace KtPath {

// A copy of the cached description (filled on first use, kept until the process ends).
TypeNomEtPlateformeDossierBin NomEtPlateformeDossierBin(bool AExePrincipal = true);
// Its Nom.
String DossierBinaire(bool AExePrincipal = true);
// Its DossierAnnexe of the sub-folder.
String DossierAnnexeBinaire(const String& ASousDossier, bool AExePrincipal = true);

} // namespace KtPath
