/*
 * Builds the filter string of a file dialog from a list of definitions, in which "|" separates
 * captions from pattern lists. ConstruireChaineFiltre first checks the texts, then appends the
 * optional all-files entry, the group entries and the definitions' own entries. The helpers above
 * it collect patterns joined with ";" and do not check their input, so the check must come first.
 */
#include "CommunProduits/Affichage/base/I_GUISystemeFichiers.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <utility>

KT_CHAINE_RESSOURCE(RS_FiltreTous, u"Tous les fichiers");
KT_CHAINE_RESSOURCE(RS_FiltreSeparateurInterdit,
                    u"Le caractère « | » sépare les filtres et ne peut pas figurer dans « %s ».");

namespace {

String Motif(const TypeDefinitionFiltre& ADefinition) {
    return u"*" + ADefinition.Extension;
}

// "%s (%s)|%s|": a caption with its pattern list, then the list.
String EntreeGroupe(const String& ATitre, const String& AMotifs) {
    return Format(u"%s (%s)|%s|", {ATitre, AMotifs, AMotifs});
}

// An empty text passes, so a definition without a group caption is accepted.
void VerifierSansSeparateur(const String& ATexte) {
    if (ATexte.find(u'|') != String::npos)
        throw EArgumentException(Format(RS_FiltreSeparateurInterdit, {ATexte}));
}

void VerifierDefinition(const TypeDefinitionFiltre& ADefinition) {
    VerifierSansSeparateur(ADefinition.Titre);
    VerifierSansSeparateur(ADefinition.Extension);
    VerifierSansSeparateur(ADefinition.TitreRegroupement);
}

// The patterns of the definitions from ADebut on whose group caption is AGroupe.
String MotifsDuGroupe(const std::vector<TypeDefinitionFiltre>& ADefinitions, size_t ADebut,
                      const String& AGroupe) {
    // Starting at ADebut loses nothing when that is the group's first member, as it is for the
    // caller here.
    String motifs;
    for (size_t i = ADebut; i < ADefinitions.size(); ++i) {
        if (ADefinitions[i].TitreRegroupement != AGroupe) continue;
        if (!motifs.empty()) motifs += u';';
        motifs += Motif(ADefinitions[i]);
    }
    return motifs;
}

String TousLesMotifs(const std::vector<TypeDefinitionFiltre>& ADefinitions) {
    String motifs;
    for (const TypeDefinitionFiltre& d : ADefinitions) {
        if (!motifs.empty()) motifs += u';';
        motifs += Motif(d);
    }
    return motifs;
}

} // namespace

TypeDefinitionFiltre TypeDefinitionFiltre::Create(const String& ATitre, const String& AExtension,
                                                  const String& ATitreRegroupement) {
    TypeDefinitionFiltre d;
    d.Init(ATitre, AExtension, ATitreRegroupement);
    return d;
}

void TypeDefinitionFiltre::Init(const String& ATitre, const String& AExtension,
                                const String& ATitreRegroupement) {
    Titre = ATitre;
    Extension = AExtension;
    TitreRegroupement = ATitreRegroupement;
}

TypeDefinitionsFiltre TypeDefinitionsFiltre::Create(std::vector<TypeDefinitionFiltre> ADefinitions,
                                                    bool AAvecFiltreTous) {
    TypeDefinitionsFiltre d;
    d.FDefinitions = std::move(ADefinitions);
    d.FAvecFiltreTous = AAvecFiltreTous;
    return d;
}

int32_t TypeDefinitionsFiltre::NombreFiltres() const {
    return static_cast<int32_t>(FDefinitions.size());
}

TypeDefinitionFiltre TypeDefinitionsFiltre::Get(int32_t AIndex) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (AIndex < 0 || AIndex >= NombreFiltres()) throw ERangeError(plateforme::RS_ErreurEtendue);
    return FDefinitions[static_cast<size_t>(AIndex)];
}

// Worked example, with the all-files entry asked for: (A, .a, G), (B, .b, no group), (C, .c, G)
// give "Tous les fichiers (*.a;*.b;*.c)|*.a;*.b;*.c|G (*.a;*.c)|*.a;*.c|A (*.a)|*.a|B (*.b)|*.b|C
// (*.c)|*.c". No definitions give an empty string.
String TypeDefinitionsFiltre::ConstruireChaineFiltre() const {
    for (const TypeDefinitionFiltre& d : FDefinitions)
        VerifierDefinition(d);
    String resultat;
    // With a single definition this entry would only repeat that definition's pattern.
    if (FAvecFiltreTous && FDefinitions.size() >= 2)
        resultat = EntreeGroupe(String(RS_FiltreTous), TousLesMotifs(FDefinitions));
    TypeEnsemble<String> groupesVus;
    for (size_t i = 0; i < FDefinitions.size(); ++i) {
        const TypeDefinitionFiltre& d = FDefinitions[i];
        // The emptiness test comes first, so the empty caption never enters the set. The group
        // entry ends with "|" because the definition's own entry follows it at once.
        if (!d.TitreRegroupement.empty() && groupesVus.Ajouter(d.TitreRegroupement))
            resultat += EntreeGroupe(d.TitreRegroupement,
                                     MotifsDuGroupe(FDefinitions, i, d.TitreRegroupement));
        resultat += Format(u"%s (*%s)|*%s", {d.Titre, d.Extension, d.Extension});
        // No separator after the last entry, so the string ends on a pattern.
        if (i + 1 < FDefinitions.size()) resultat += u'|';
    }
    return resultat;
}
