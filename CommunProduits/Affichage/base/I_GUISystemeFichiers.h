#pragma once
// The filters of the file dialogs: a caption and an extension each, optionally gathered under
// a group caption, and the filter string of a dialog that they build.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

// "Tous les fichiers"
extern const TChaineRessource RS_FiltreTous;
// "Le caractère « | » sépare les filtres et ne peut pas figurer dans « %s »."
extern const TChaineRessource RS_FiltreSeparateurInterdit;

struct TypeDefinitionFiltre {
    String Titre;
    // With its dot: ".xml".
    String Extension;
    // The caption of a group of filters; empty for none.
    String TitreRegroupement;

    static TypeDefinitionFiltre Create(const String& ATitre, const String& AExtension,
                                       const String& ATitreRegroupement);
    void Init(const String& ATitre, const String& AExtension, const String& ATitreRegroupement);
};

struct TypeDefinitionsFiltre {
    std::vector<TypeDefinitionFiltre> FDefinitions;
    // Begin with an entry of every definition's pattern (with two definitions or more).
    bool FAvecFiltreTous = false;

    static TypeDefinitionsFiltre Create(std::vector<TypeDefinitionFiltre> ADefinitions,
                                        bool AAvecFiltreTous);
    int32_t NombreFiltres() const;
    // Raises ERangeError outside the definitions.
    TypeDefinitionFiltre Get(int32_t AIndex) const;
    // Pairs of a caption and a pattern list, all joined by "|": the all-files entry, then for
    // each definition its group's entry at the group's first member, and its own entry.
    // Raises EArgumentException when a caption or an extension holds "|", which would shift
    // every later pair.
    String ConstruireChaineFiltre() const;
};
