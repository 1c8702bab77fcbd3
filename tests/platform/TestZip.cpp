/*
 * Checks a zip reader and writer against Python's zipfile and the command-line zip and unzip
 * tools, in both directions. Archives made here are read by those tools and then reread, and
 * archives made by them are opened here. Further tests cover the 64-bit size fields as plain
 * arithmetic, extraction that must stay inside the target folder, damaged bytes, misuse of the
 * open modes and a very large entry count. Archives go through files in a folder per test, or
 * through a memory stream that outlives the archive object using it.
 */
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Zip.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

using essais::Octets;

namespace {

namespace fs = std::filesystem;

// The same length and seed give the same bytes again, so a test can rebuild the expected content
// instead of keeping it.
TBytes Aleatoires(size_t n, uint32_t graine) {
    TBytes b(n);
    for (auto& o : b) {
        // Unsigned arithmetic wraps modulo 2^32, as this generator relies on; bits 16 to 23 are
        // used because the low bits repeat after short periods.
        graine = graine * 1103515245u + 12345u;
        o = static_cast<uint8_t>(graine >> 16);
    }
    return b;
}

// Writes with our archive: a stored, a deflated, a large random and a UTF-8-named entry.
void EcrireArchive(const std::string& chemin, bool AZip64) {
    TZipFile zip;
    zip.ForcerZip64 = AZip64;
    zip.Open(plateforme::DeUtf8(chemin), zmWrite);
    // The order of these calls fixes the indices the test reads back: 1 for the run of a's, 2 for
    // the random bytes, 3 for the accented name.
    zip.Add(Octets("contenu stocké"), u"stocke.txt", zcStored);
    zip.Add(Octets(std::string(10000, 'a')), u"dossier/deflate.txt");
    zip.Add(Aleatoires(3 * 1048576 + 17, 7), u"aleatoire.bin");
    zip.Add(Octets("é"), u"répertoire/élève ı İ.txt");
    zip.Add(TBytes{}, u"vide.txt");
    zip.Close();
}

} // namespace

TEST(Zip, ArchiveEcritePasseLesOutilsDeReference) {
    for (bool zip64 : {false, true}) {
        const std::string d = essais::SousDossierEssai(zip64 ? "zip-pairs64" : "zip-pairs");
        const std::string chemin = d + "/a.zip";
        EcrireArchive(chemin, zip64);
        EXPECT_TRUE(essais::UnzipAccepte(chemin)) << zip64;
        // testzip returns None when no entry fails its CRC. In the last assertion 0 means stored
        // and 8 deflated, so the empty entry is expected as deflated too.
        const std::string script = "import zipfile,sys\n"
                                   "z=zipfile.ZipFile('" +
                                   chemin +
                                   "')\n"
                                   "assert z.testzip() is None\n"
                                   "assert z.read('stocke.txt')=='contenu stocké'.encode()\n"
                                   "assert z.read('dossier/deflate.txt')==b'a'*10000\n"
                                   "assert z.read('répertoire/élève ı İ.txt')=='é'.encode()\n"
                                   "assert len(z.read('aleatoire.bin'))==3*1048576+17\n"
                                   "assert z.getinfo('vide.txt').file_size==0\n"
                                   "assert [i.compress_type for i in z.infolist()]==[0,8,8,8,8]\n";
        EXPECT_TRUE(essais::ExecuterPython(d, script)) << zip64;

        TZipFile relu;
        relu.Open(plateforme::DeUtf8(chemin), zmRead);
        ASSERT_EQ(5, relu.FileCount());
        EXPECT_EQ(u"répertoire/élève ı İ.txt", relu.FileName(3));
        EXPECT_EQ(Aleatoires(3 * 1048576 + 17, 7), relu.Read(2));
        EXPECT_EQ(Octets(std::string(10000, 'a')), relu.Read(1));
        // Forced Zip64 leaves the marker 0xFFFFFFFF in the 32-bit field even for 10000 bytes;
        // UncompressedSize64 must give the true size in both runs.
        EXPECT_EQ(zip64, relu.FileInfo(1).UncompressedSize == 0xFFFFFFFF);
        EXPECT_EQ(10000u, relu.UncompressedSize64(1));
    }
}

TEST(Zip, ArchivesDesOutilsDeReferenceRelues) {
    const std::string d = essais::SousDossierEssai("zip-relues");
    // Makes three archives with the same three entries, varying compression and forced Zip64. The
    // fourth goes to a raw stream without seeking, so zipfile cannot return to fill in the header
    // and writes the sizes after the data.
    const std::string script =
        "import zipfile\n"
        "for nom,mode,z64 in "
        "(('s.zip',zipfile.ZIP_STORED,False),('d.zip',zipfile.ZIP_DEFLATED,False),"
        "('z.zip',zipfile.ZIP_DEFLATED,True)):\n"
        "  with zipfile.ZipFile('" +
        d +
        "/'+nom,'w',mode) as z:\n"
        "    for n,t in "
        "(('a.txt',b'alpha'*1000),('sous/b.txt',b'beta'),('çà/ü€.txt','été'.encode())):\n"
        "      with z.open(n,'w',force_zip64=z64) as f: f.write(t)\n"
        "import io\n"
        "b=io.BytesIO()\n"
        "class NonPositionnable(io.RawIOBase):\n"
        "  def writable(self): return True\n"
        "  def write(self,x): b.write(x); return len(x)\n"
        "with zipfile.ZipFile(NonPositionnable(),'w',zipfile.ZIP_DEFLATED) as z:\n"
        "  z.writestr('descripteur.txt',b'x'*5000)\n"
        "open('" +
        d + "/desc.zip','wb').write(b.getvalue())\n";
    ASSERT_TRUE(essais::ExecuterPython(d, script));
    for (const char* nom : {"s.zip", "d.zip", "z.zip"}) {
        TZipFile zip;
        zip.Open(plateforme::DeUtf8(d + "/" + nom), zmRead);
        ASSERT_EQ(3, zip.FileCount()) << nom;
        EXPECT_EQ(u"çà/ü€.txt", zip.FileName(2));
        TBytes alpha;
        for (int i = 0; i < 1000; ++i)
            alpha.insert(alpha.end(), {'a', 'l', 'p', 'h', 'a'});
        EXPECT_EQ(alpha, zip.Read(0)) << nom;
        EXPECT_EQ(Octets("beta"), zip.Read(1));
        EXPECT_EQ(Octets("été"), zip.Read(2));
    }
    // Sizes and CRC after the data (data descriptor), from a stream that could not seek.
    TZipFile desc;
    desc.Open(plateforme::DeUtf8(d + "/desc.zip"), zmRead);
    ASSERT_EQ(1, desc.FileCount());
    // Proves the archive really has the descriptor flag, otherwise the read below would test
    // nothing new.
    EXPECT_NE(0, desc.FileInfo(0).Flag & kZipFlagDescripteur);
    EXPECT_EQ(Octets(std::string(5000, 'x')), desc.Read(0));

    // Info-ZIP's own archive, names in its Unicode path record.
    fs::create_directories(d + "/src");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // zip runs.
    std::ofstream(d + "/src/é.txt") << "info-zip";
    ASSERT_TRUE(essais::ExecuterDans(d + "/src", "/usr/bin/zip -q ../iz.zip é.txt"));
    TZipFile iz;
    iz.Open(plateforme::DeUtf8(d + "/iz.zip"), zmRead);
    ASSERT_EQ(1, iz.FileCount());
    EXPECT_EQ(u"é.txt", iz.FileName(0));
    EXPECT_EQ(Octets("info-zip"), iz.Read(0));
}

TEST(Zip, EnTetesZip64AuDelaDeQuatreGio) {
    // The arithmetic of the 64-bit values, without writing gigabytes.
    TZipHeader h;
    // Little-endian record: identifier 0x1234, length 2, then the two data bytes AB CD.
    h.ExtraField = {0x34, 0x12, 0x02, 0x00, 0xAB, 0xCD}; // another record, kept
    const uint64_t cinqGio = 5ull << 30;
    // 123 fits 32 bits and stays in its field. 5 GiB (5368709120) and 6 GiB exceed 4294967295, so
    // both fields take the marker and two 8-byte values go to the extra record, 16 bytes in all.
    ZipEntete::FixerValeurs64(h, 123, cinqGio, 6ull << 30, false);
    EXPECT_EQ(123u, h.CompressedSize);
    EXPECT_EQ(0xFFFFFFFFu, h.UncompressedSize);
    EXPECT_EQ(0xFFFFFFFFu, h.LocalHeaderOffset);
    EXPECT_EQ(45, h.RequiredVersion);
    EXPECT_EQ(cinqGio, ZipEntete::TailleDecompressee(h));
    EXPECT_EQ(123u, ZipEntete::TailleCompressee(h));
    EXPECT_EQ(6ull << 30, ZipEntete::PositionEnTete(h));
    TBytes z64;
    ASSERT_TRUE(ZipEntete::TrouverExtra(h.ExtraField, kZipExtraZip64, z64));
    EXPECT_EQ(16u, z64.size()); // uncompressed then offset: only the fields at the marker
    TBytes autre;
    EXPECT_TRUE(ZipEntete::TrouverExtra(h.ExtraField, 0x1234, autre));
    EXPECT_EQ((TBytes{0xAB, 0xCD}), autre);
    EXPECT_EQ(h.ExtraFieldLength, h.ExtraField.size());

    // Setting small values again removes the record rather than stacking a second one.
    ZipEntete::FixerValeurs64(h, 1, 2, 3, false);
    EXPECT_FALSE(ZipEntete::TrouverExtra(h.ExtraField, kZipExtraZip64, z64));
    EXPECT_EQ(2u, ZipEntete::TailleDecompressee(h));
    // Forcing moves small values to the record as well: the field shows the marker while the
    // accessors still return 1 and 3.
    ZipEntete::FixerValeurs64(h, 1, 2, 3, true);
    EXPECT_EQ(0xFFFFFFFFu, h.CompressedSize);
    EXPECT_EQ(1u, ZipEntete::TailleCompressee(h));
    EXPECT_EQ(3u, ZipEntete::PositionEnTete(h));
}

TEST(Zip, CheminsQuiSortentDuDossierRefuses) {
    // Parent steps with either separator, absolute paths, drive prefixes, and names that reduce to
    // the base folder itself or to nothing.
    for (const char16_t* nom : {u"../x", u"a/../../x", u"..\\x", u"a\\..\\..\\x", u"/etc/x", u"\\x",
                                u"C:x", u"C:\\x", u"..", u"", u"./", u"a/.."}) {
        try {
            TZipFile::CheminSur(u"/base", nom);
            ADD_FAILURE() << plateforme::EnUtf8(nom);
        } catch (const EZipException& e) {
            EXPECT_NE(String::npos, e.Message.find(u"Extraction refusée")) << e.what();
        }
    }
    EXPECT_EQ(u"/base/a/b.txt", TZipFile::CheminSur(u"/base", u"a\\b.txt"));
    // Doubled separators and single-dot steps vanish, while b..c is kept: two dots count as a
    // parent step only when they are the whole component.
    EXPECT_EQ(u"/base/a/b..c", TZipFile::CheminSur(u"/base/", u"./a//b..c"));
}

TEST(Zip, ArchiveMalveillanteNEcritRienDehors) {
    const std::string d = essais::SousDossierEssai("zip-malveillante");
    const std::string cible = d + "/cible";
    fs::create_directories(cible);
    // The name is set after ZipInfo is built, so it enters the archive as written. The four
    // backslashes become two in Python source and one in the entry name.
    ASSERT_TRUE(essais::ExecuterPython(
        d, "import zipfile\n"
           "z=zipfile.ZipFile('" +
               d +
               "/m.zip','w')\n"
               "for n in ('../evade.txt','../../evade2.txt','/tmp/evade3.txt',"
               "'C:evade4.txt','..\\\\evade5.txt'):\n"
               "  i=zipfile.ZipInfo('x'); i.filename=n; z.writestr(i,b'mal')\n"
               "z.close()\n"));
    TZipFile zip;
    zip.Open(plateforme::DeUtf8(d + "/m.zip"), zmRead);
    ASSERT_EQ(5, zip.FileCount());
    for (int i = 0; i < zip.FileCount(); ++i)
        EXPECT_THROW(zip.Extract(i, plateforme::DeUtf8(cible), true), EZipException) << i;
    // A name supplied by the caller meets the same check: sous/../../x climbs one level above
    // cible, to the x tested below.
    EXPECT_THROW(zip.ExtractAs(0, plateforme::DeUtf8(cible), u"sous/../../x"), EZipException);
    EXPECT_FALSE(fs::exists(d + "/evade.txt"));
    EXPECT_FALSE(fs::exists(essais::DossierEssai() + "/evade2.txt"));
    EXPECT_FALSE(fs::exists(d + "/x"));
    EXPECT_TRUE(fs::is_empty(cible));
    // The bare name alone stays inside.
    EXPECT_EQ(plateforme::DeUtf8(cible + "/evade.txt"),
              zip.Extract(0, plateforme::DeUtf8(cible), false));
    EXPECT_EQ("mal", essais::LireFichier(cible + "/evade.txt"));
}

// What a folder holds, each file with its content, links shown as links.
std::map<std::string, std::string> Contenu(const std::string& ADossier) {
    std::map<std::string, std::string> contenu;
    // By default the iterator does not enter linked folders, so a link shows as one entry and its
    // target's files are not listed.
    for (const auto& e : fs::recursive_directory_iterator(ADossier)) {
        const std::string nom = e.path().lexically_relative(ADossier).string();
        // Tested first because is_regular_file follows links and would report a link to a file as
        // the file.
        if (e.is_symlink())
            contenu[nom] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            contenu[nom] = essais::LireFichier(e.path().string());
        else
            contenu[nom] = "/";
    }
    return contenu;
}

TEST(Zip, LiensDuDossierCibleJamaisSuivis) {
    const std::string d = essais::SousDossierEssai("liens");
    const std::string cible = d + "/cible", dehors = d + "/dehors";
    // Archives of the standard tool: entries named as the links planted below, and an entry
    // that is itself a link leading out.
    ASSERT_TRUE(essais::ExecuterDans(
        d, "cd " + d +
               " && mkdir -p src/lien/sous && for f in lien/x.txt fichier.txt "
               "pendant.txt dur.txt; do echo mal > src/$f; done && cd src && "
               "/usr/bin/zip -qr ../a.zip lien fichier.txt pendant.txt dur.txt && "
               "ln -s ../dehors lienzip && /usr/bin/zip -qy ../l.zip lienzip"));
    fs::create_directories(cible);
    fs::create_directories(dehors);
    std::ofstream(dehors + "/victime.txt") << "intact";
    std::ofstream(dehors + "/victime2.txt") << "intact";
    fs::create_directory_symlink("../dehors", cible + "/lien");
    fs::create_symlink("../dehors/victime.txt", cible + "/fichier.txt");
    // Writing through this link would create nouveau.txt in dehors, which the comparison of folder
    // contents would show as a new key.
    fs::create_symlink("../dehors/nouveau.txt", cible + "/pendant.txt"); // dangling
    // A hard link looks like an ordinary file, yet writing in place would change victime2.txt too,
    // as both names share the same data.
    fs::create_hard_link(dehors + "/victime2.txt", cible + "/dur.txt");
    const auto dehorsAvant = Contenu(dehors);
    const auto cibleAvant = Contenu(cible);

    // Returns the error text, or a text that fails the prefix checks when nothing was thrown;
    // other exception types pass through.
    const auto refuse = [](const std::function<void()>& AExtraction) {
        try {
            AExtraction();
            return std::string("(pas d'erreur)");
        } catch (const EZipException& e) {
            return plateforme::EnUtf8(e.Message);
        }
    };
    const String c = plateforme::DeUtf8(cible);
    TZipFile zip;
    zip.Open(plateforme::DeUtf8(d + "/a.zip"), zmRead);
    std::map<std::string, int> indices;
    for (int i = 0; i < zip.FileCount(); ++i)
        indices[plateforme::EnUtf8(zip.FileName(i))] = i;
    struct Cas {
        const char* Entree;
        bool SousDossiers;
    };
    // lien/x.txt without folders is absent here: its bare name x.txt meets no link, and the end of
    // the test expects it to succeed.
    const Cas cas[] = {
        {"lien/", true},       {"lien/x.txt", true},   {"lien/sous/", true},
        {"lien/", false},      {"fichier.txt", true},  {"fichier.txt", false},
        {"pendant.txt", true}, {"pendant.txt", false}, {"dur.txt", true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.Entree) + (k.SousDossiers ? " avec dossiers" : " seul"));
        // Needed before indices[...], which would insert 0 for a missing name and quietly test the
        // first entry.
        ASSERT_EQ(1u, indices.count(k.Entree));
        const std::string message =
            refuse([&] { zip.Extract(indices[k.Entree], c, k.SousDossiers); });
        // rfind from position 0 can match only at the start, so 0 means the message begins with
        // this text.
        EXPECT_EQ(0u, message.rfind("Extraction refusée : le chemin", 0)) << message;
    }
    EXPECT_EQ(0u, refuse([&] {
                      zip.ExtractAs(indices["lien/x.txt"], c, u"lien/copie.txt");
                  }).rfind("Extraction refusée", 0));
    TZipFile liens;
    liens.Open(plateforme::DeUtf8(d + "/l.zip"), zmRead);
    ASSERT_EQ(1, liens.FileCount());
    for (const bool sousDossiers : {true, false})
        EXPECT_EQ(0u, refuse([&] {
                          liens.Extract(0, c, sousDossiers);
                      }).rfind("Extraction refusée : le chemin \"lienzip\"", 0));
    EXPECT_EQ(dehorsAvant, Contenu(dehors));
    EXPECT_EQ(cibleAvant, Contenu(cible));

    // The bare name, which no link stands for, is written inside as before.
    EXPECT_EQ(plateforme::DeUtf8(cible + "/x.txt"), zip.Extract(indices["lien/x.txt"], c, false));
    EXPECT_EQ("mal\n", essais::LireFichier(cible + "/x.txt"));
    EXPECT_EQ(dehorsAvant, Contenu(dehors));
}

TEST(Zip, OctetsArbitrairesRefusesProprement) {
    const TBytes bon = [] {
        TBytesStream flux;
        TZipFile zip;
        zip.Open(&flux, zmWrite);
        zip.Add(Octets(std::string(3000, 'z')), u"z.txt");
        zip.Add(Octets("court"), u"c.txt", zcStored);
        zip.Close();
        return flux.Bytes();
    }();
    // Every single-byte change and every cut either reads or fails with the zip error.
    for (size_t i = 0; i < bon.size(); ++i) {
        // Full length means byte i is altered; length i means the archive is cut to its first i
        // bytes, down to an empty stream at i = 0.
        for (const size_t longueur : {bon.size(), i}) {
            TBytes mal(bon.begin(), bon.begin() + static_cast<ptrdiff_t>(longueur));
            if (longueur == bon.size()) mal[i] ^= 0x5A;
            TBytesStream flux(mal);
            TZipFile zip;
            try {
                zip.Open(&flux, zmRead);
                // Contents are not compared, since an altered byte may be harmless, a date for
                // instance. Any exception other than EZipException escapes and fails the test.
                for (int k = 0; k < zip.FileCount(); ++k) {
                    TBytesStream sortie;
                    zip.Read(k, &sortie);
                }
            } catch (const EZipException&) {
            }
        }
    }
}

TEST(Zip, ModesEtErreurs) {
    // One stream and one archive object serve the whole test, so each refused call must leave them
    // fit for the next step.
    TBytesStream vide;
    TZipFile zip;
    try {
        zip.Open(&vide, zmRead);
        ADD_FAILURE();
    } catch (const EZipException& e) {
        EXPECT_EQ(u"Erreur de lecture du flux", e.Message);
    }
    try {
        zip.Open(&vide, static_cast<TZipMode>(9));
        ADD_FAILURE();
    } catch (const EZipException& e) {
        EXPECT_EQ(u"Argument non valide", e.Message);
    }
    zip.Open(&vide, zmWrite);
    try {
        zip.Add(Octets("x"), u"");
        ADD_FAILURE();
    } catch (const EZipException& e) {
        EXPECT_EQ(u"Le nom de fichier ne doit pas être vide", e.Message);
    }
    zip.Add(Octets("x"), u"x");
    zip.Close();
    // The stream is not rewound here, so Open has to find the archive whatever the current
    // position.
    zip.Open(&vide, zmRead);
    try {
        zip.Add(Octets("y"), u"y");
        ADD_FAILURE();
    } catch (const EZipException& e) {
        EXPECT_EQ(u"Le fichier doit être ouvert en écriture", e.Message);
    }
    EXPECT_EQ(Octets("x"), zip.Read(0));
    zip.Close();
    // Reading and writing appends after the entries already there.
    zip.Open(&vide, zmReadWrite);
    zip.Add(Octets("y"), u"y");
    zip.Close();
    zip.Open(&vide, zmRead);
    ASSERT_EQ(2, zip.FileCount());
    EXPECT_EQ(Octets("y"), zip.Read(1));
    EXPECT_THROW(zip.Read(2), EZipException);
}

TEST(Zip, PlusDe65534EntreesEnregistrementsDeFinZip64) {
    const std::string d = essais::SousDossierEssai("zip-nombreuses");
    const std::string chemin = d + "/n.zip";
    {
        TZipFile zip;
        zip.Open(plateforme::DeUtf8(chemin), zmWrite);
        // 65535 is 0xFFFF, the marker value of the 16-bit count field, so it is the smallest count
        // that needs Zip64.
        for (int i = 0; i < 65535; ++i)
            zip.Add(TBytes{}, u"e" + IntToStr(i), zcStored);
        zip.Close();
    }
    // The count no longer fits the end record: the Zip64 end records carry it.
    const std::string octets = essais::LireFichier(chemin);
    // Signature of the Zip64 end record, searched from the end because it lies near there.
    EXPECT_NE(std::string::npos, octets.rfind(std::string("PK\x06\x06", 4)));
    EXPECT_TRUE(essais::ExecuterPython(d, "import zipfile\nz=zipfile.ZipFile('" + chemin +
                                              "')\n"
                                              "assert len(z.infolist())==65535\n"
                                              "assert z.infolist()[-1].filename=='e65534'\n"));
    TZipFile relu;
    relu.Open(plateforme::DeUtf8(chemin), zmRead);
    ASSERT_EQ(65535, relu.FileCount());
    EXPECT_EQ(u"e65534", relu.FileName(65534));
}
