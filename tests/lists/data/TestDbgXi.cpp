// The debugger's view of a table: field names, values and texts of articles lining up, the
// placeholders of a missing number, and the stored evaluations.

#include "lists/data/Xi.h"

#include "foundation/rtti/ChampsRTTI.h"
#include "foundation/text/Chaine.h"
#include "foundation/tracing/TamponEvaluationsDebogueur.h"
#include "tests/lists/data/OptionsXiEssai.h"

#include <gtest/gtest.h>

namespace {

struct TypeArticleDbg {
    Integer Cle;
    String Nom;
};

} // namespace

KT_INFOS_RECORD(TypeArticleDbg, KT_AUCUN_ATTRIBUT, KT_CHAMP(Cle), KT_CHAMP(Nom))

namespace {

using TTableDbg = TXi<TypeArticleDbg>;

class DbgXi : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        FTable = Creer<TTableDbg>();
        FUn = FTable->Ajouter(TypeArticleDbg{5, u"a;b\\c"});
        FDeux = FTable->Ajouter(TypeArticleDbg{6, u"d"});
    }
    void TearDown() override {
        FTable->Free();
        TOptionsXiEssai::TearDown();
    }
    TTableDbg* FTable = nullptr;
    Cardinal FUn = 0, FDeux = 0;
};

TEST_F(DbgXi, NamesValuesAndTextsLineUp) {
    const std::vector<String> noms = TDbgXi::NomsChamps(FTable);
    ASSERT_EQ(noms.size(), 3u);
    EXPECT_EQ(noms[0], u"Numero @0 : tkInteger");
    EXPECT_EQ(noms[1].substr(0, 4), u"Cle ");
    EXPECT_EQ(noms[2].substr(0, 4), u"Nom ");
    EXPECT_EQ(TDbgXi::NomsChamps(nullptr), std::vector<String>{u"Numero @0 : tkInteger"});

    const Cardinal absent = FDeux + 1000;
    const std::vector<TValueAffichable> valeurs =
        TDbgXi::ValeursArticles(FTable, {FUn, absent, FDeux});
    // A missing number gives its own value only.
    ASSERT_EQ(valeurs.size(), 3u + 1u + 3u);
    EXPECT_EQ(valeurs[0].AsString, UIntToStr(FUn));
    EXPECT_EQ(valeurs[0].Value.Ordinal(), int64_t(FUn));
    EXPECT_EQ(valeurs[1].Value.Ordinal(), 5);
    EXPECT_EQ(valeurs[2].AsString, u"a;b\\c");
    EXPECT_EQ(valeurs[3].AsString, UIntToStr(absent));
    EXPECT_EQ(valeurs[5].Value.Ordinal(), 6);

    const std::vector<String> textes = TDbgXi::TextesArticles(FTable, {absent, FDeux});
    const std::vector<String> inexistant = FTable->GetInfosChamps()->ContenuInexistant(mfStd);
    std::vector<String> attendus{UIntToStr(absent)};
    attendus.insert(attendus.end(), inexistant.begin(), inexistant.end());
    attendus.push_back(UIntToStr(FDeux));
    for (const String& t :
         FTable->GetInfosChamps()->StrContenuSimple(FTable->GetContenu(FDeux), mfStd))
        attendus.push_back(t);
    EXPECT_EQ(textes, attendus);
    EXPECT_EQ(TDbgXi::TextesArticles(nullptr, {FUn}), std::vector<String>{UIntToStr(FUn)});
}

TEST_F(DbgXi, EvaluationsAreStoredEscaped) {
    EXPECT_EQ(TDbgXi::EvaluerChamps(nullptr), 0);
    const int32_t n = TDbgXi::EvaluerChamps(FTable);
    ASSERT_GT(n, 0);
    EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(n),
              Chaine::JoindreAvecEchappement(TDbgXi::NomsChamps(FTable), u';', u'\\'));

    // Ordinals are the index's ranks, from 1.
    struct Cas {
        Integer Premier, Nombre;
        bool Stocke;
    };
    for (const Cas c : {Cas{1, 0, false}, Cas{1, -1, false}, Cas{1, 2, true}, Cas{2, 1, true}}) {
        const int32_t e = TDbgXi::EvaluerArticles(FTable, nullptr, c.Premier, c.Nombre);
        EXPECT_EQ(e > 0, c.Stocke) << c.Premier << "," << c.Nombre;
        if (!c.Stocke) continue;
        std::vector<Cardinal> numeros;
        for (Integer r = c.Premier; r < c.Premier + c.Nombre; ++r)
            numeros.push_back(FTable->IndexCreation()->GetNumeroAuRang(r));
        EXPECT_EQ(
            TTamponEvaluationsDebogueur::GetEvaluation(e),
            Chaine::JoindreAvecEchappement(TDbgXi::TextesArticles(FTable, numeros), u';', u'\\'));
    }
    EXPECT_EQ(TDbgXi::EvaluerArticles(nullptr, nullptr, 0, 3), 0);
    // The escaping keeps the separator inside a text apart.
    const String tout =
        TTamponEvaluationsDebogueur::GetEvaluation(TDbgXi::EvaluerArticles(FTable, nullptr, 1, 1));
    EXPECT_NE(tout.find(u"a\\;b\\\\c"), String::npos);
}

} // namespace
