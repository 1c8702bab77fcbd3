#pragma once
// The grid's side of the developers' control inspector: its commands (the paint-structure
// spy, the worst cell, the units of its column and table classes, the hint report's export)
// and its HTML sections (fixed counts, the column and group tables, the evaluation of the
// owner's SurAccederHint against the automatic hints). Every text is shown only there.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAbstractInfoColonne;
class TKorvaListe;

namespace DebugListe {

// Each count of a column's hint evaluation stops at this.
inline constexpr int32_t kMaxComptes = 200;

// "<div style=...>ATitre</div>" (the title as given).
String Titre(const String& ATitre);

// What one column's hint evaluation found.
struct TypeEvaluationColonne {
    int32_t Doublons = 0;
    int32_t Differences = 0;
    int32_t TestsAuto = 0;
    bool HintAutoTrouve = false;
    bool LargeurSup = false;
    // The handler's first text that differed, "Row %d, %s\r\n" (raw).
    String PremiereDifference;
};

// The suggestion column of the hint report.
String Suggestion(const TypeEvaluationColonne& AEvaluation);
// The report's table row of the column (the name and noted text escaped).
String LigneRapport(const String& ANomColonne, const TypeEvaluationColonne& AEvaluation);
// The whole report from the columns' rows; "<div>Erreur données</div>" without any.
String Rapport(const std::vector<String>& ALignes, bool AAvecDifferences);

} // namespace DebugListe

// Works on the grid's inside (a friend of TKorvaListe).
class TDebugListe {
public:
    explicit TDebugListe(TKorvaListe& AListe) : FListe(AListe) {}

    std::unique_ptr<TDbgCommandList> Commandes();
    // AOptions: dgInfosColonnes (0x04) for the column tables, dgSurAccederHint (0x20) for the
    // hint report.
    std::unique_ptr<TypeDicoDebug> Infos(TypesDebugGenerique AOptions);

    // The spy switch (process-wide), then a repaint.
    void Espionner(bool AActif);
    // Spy on, worst count 0, the owner's export paints every cell, then the worst cell shows
    // and its line becomes the selection.
    void ClampInViewPireCellule();
    // The owner's SurAccederHint against the automatic hints, column by column.
    String RapportSurAccederHint();
    // The report written into a new private temporary file that the desktop opens; its path,
    // empty when it could not be written.
    String ExporterRapportSurAccederHint();

    // The column table of the ordered visible columns (AVisibles) or of the creation-order
    // columns that are not visible; the position runs on from ARang. Empty without rows.
    String TableColonnes(bool AVisibles, int32_t& ARang);
    String TableGroupes();
    // The names of the paint procedures layered on the cell, painted once into a measuring
    // canvas; empty outside the columns.
    std::vector<String> ProceduresPeinture(const TListCoord& ACell);

private:
    String LigneColonne(TAbstractInfoColonne& AColonne, int32_t ARang, bool AVisible);
    String HintAutomatique(int32_t ACol, int32_t ARow);

    TKorvaListe& FListe;
};
