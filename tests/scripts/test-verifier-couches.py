#!/usr/bin/env python3
"""The layering check run on small trees written in a temporary folder."""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(
    os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
    "scripts",
    "verifier-couches.py",
)

LISTE = """\
# lowest first
platform/rtl:
platform/system: platform/rtl   # a comment after a line
foundation: platform/*
windows: foundation platform/*
"""

# A tree that follows LISTE: the edges it allows, system headers, missing files, relative
# includes inside a floor, and folders that are not product code.
PROPRE = {
    "platform/rtl/Chaines.h": '#pragma once\n#include <string>\n#include "platform/rtl/Flux.h"\n',
    "platform/rtl/Flux.h": "#pragma once\n",
    "platform/rtl/Chaines.cpp": '#include "platform/rtl/Chaines.h"\n#include "windows/Absent.h"\n',
    "platform/system/Tubes.h": '#pragma once\n#include "platform/rtl/Chaines.h"\n',
    "platform/system/Tubes.cpp": '#include "Tubes.h"\n#include <windows/Fenetre.h>\n',
    "foundation/objets/Objet.h": '#pragma once\n#include "platform/system/Tubes.h"\n',
    "foundation/objets/Objet.cpp": '  #  include "foundation/objets/Objet.h"\n'
    '// #include "windows/Fenetre.h"\n',
    "windows/Fenetre.h": '#pragma once\n#include "foundation/objets/Objet.h"\n',
    "windows/Fenetre.cpp": '#include "windows/Fenetre.h"\n#include "platform/rtl/Flux.h"\n',
    "tests/foundation/Essai.cpp": '#include "windows/Fenetre.h"\n#include "tests/Outil.h"\n',
    "tests/Outil.h": '#include "windows/Fenetre.h"\n',
    "bench/Mesure.cpp": '#include "windows/Fenetre.h"\n',
    "build/release/CMakeCache.txt": "",
    "autre/CMakeCache.txt": "",
    "autre/genere/Genere.cpp": '#include "windows/Fenetre.h"\n',
    "README.md": '#include "windows/Fenetre.h"\n',
}


def ecrire(racine, fichiers):
    for chemin, texte in fichiers.items():
        complet = os.path.join(racine, chemin)
        os.makedirs(os.path.dirname(complet), exist_ok=True)
        with open(complet, "w", encoding="utf-8") as f:
            f.write(texte)


# A Qt include folder of a few headers per module, so that the check never needs Qt.
QT = {
    "QtCore/QString": "",
    "QtCore/QByteArray": "",
    "QtCore/Qt": "",
    "QtCore/qstring.h": "",
    "QtGui/QImage": "",
    "QtWidgets/QWidget": "",
    "QtDBus/QDBusConnection": "",
}


def lancer(fichiers, liste=LISTE):
    with tempfile.TemporaryDirectory() as racine, tempfile.TemporaryDirectory() as qt:
        ecrire(racine, dict(fichiers, **{"couches.txt": liste}))
        ecrire(qt, QT)
        r = subprocess.run(
            [sys.executable, SCRIPT, "--racine", racine, "--qt", qt],
            capture_output=True,
            text=True,
            check=False,
        )
    return r.returncode, r.stdout + r.stderr


def fautes_de(sortie):
    """The fault lines: neither the summary nor the edges listed under a loop."""
    return [l for l in sortie.splitlines() if not l.startswith(("Couches : ", " "))]


# LISTE with the class library, the crypto module, and the doors to Linux and Qt.
LISTE_PORTES = """\
platform/rtl:
platform/system: platform/rtl
platform/crypto: platform/system platform/rtl
platform/vcl: platform/system platform/rtl
foundation: platform/*
windows: foundation platform/*
application: windows foundation platform/*
qt QtCore: platform/rtl platform/system platform/vcl
qt QtDBus: platform/system
qt QtGui QtWidgets: platform/vcl
qt-visible: platform/vcl/Peinture.h   # its painter
noms-non-qt: QRCode_* QCM
cycles-unites: platform/vcl
bibliotheque ICU unicode/: platform/rtl platform/system
bibliotheque PCRE2 pcre2.h: platform/rtl   # its regular expressions
bibliotheque JSON nlohmann/: platform/rtl
"""

# PROPRE with class-library units that speak to Qt the way LISTE_PORTES allows.
PROPRE_PORTES = dict(
    PROPRE,
    **{
        "platform/vcl/Peinture.h": "#pragma once\nclass QPainter;\nvoid Peindre(QPainter& P);\n",
        "platform/vcl/Peinture.cpp": '#include "platform/vcl/Peinture.h"\n#include <QImage>\n',
        "platform/vcl/Fenetres.h": '#pragma once\n#include "platform/vcl/Peinture.h"\n',
        "platform/vcl/Fenetres.cpp": '#include "platform/vcl/Fenetres.h"\n#include <QWidget>\n',
        # The run time's doors to the libraries, and what goes through them.
        "platform/rtl/Json.h": "#pragma once\n#include <nlohmann/json.hpp>\n",
        "platform/rtl/Motifs.cpp": '#include "pcre2.h"\n#include <unicode/ucol.h>\n',
        "platform/system/Langues.cpp": "#include <unicode/uloc.h>\n",
        "foundation/objets/Valeurs.cpp": '#include "platform/rtl/Json.h"\n',
    },
)

# A class-library header that includes Qt itself, as the list allows.
PEINTURE_AVEC_QT = {
    "platform/vcl/Peinture.h": "#pragma once\n#include <QtGui/QImage>\nvoid Peindre(QImage& I);\n"
}


# A folder split into sub-floors, as the toolkit floor is: base < controles < dialogues, the
# folder's own files above them, and a floor above the whole folder.
LISTE_SOUS = """\
platform/rtl:
outils/base: platform/*
outils/controles: outils/base platform/*
outils/dialogues: outils/controles outils/base platform/*
outils: outils/dialogues outils/controles outils/base platform/*
ecrans: outils platform/*
cycles-dossiers: outils
"""

PROPRE_SOUS = {
    "platform/rtl/Chaines.h": "#pragma once\n",
    "outils/base/Dessin.h": '#pragma once\n#include "platform/rtl/Chaines.h"\n',
    "outils/base/Dessin.cpp": '#include "outils/base/Dessin.h"\n#include "outils/base/Police.h"\n',
    "outils/base/Police.h": '#pragma once\n#include "outils/base/Dessin.h"\n',
    "outils/base/sous/Trace.h": '#pragma once\n#include "outils/base/Dessin.h"\n',
    "outils/controles/Bouton.h": '#pragma once\n#include "outils/base/sous/Trace.h"\n',
    "outils/dialogues/Boite.h": '#pragma once\n#include "outils/controles/Bouton.h"\n',
    "outils/Modules.cpp": '#include "outils/dialogues/Boite.h"\n',
    "ecrans/Ecran.cpp": '#include "outils/dialogues/Boite.h"\n#include "outils/base/Dessin.h"\n',
}

# The product folders of the real tree, with its list.
DEPOT = os.path.dirname(os.path.dirname(SCRIPT))


def charger_verificateur():
    spec = importlib.util.spec_from_file_location("verifier_couches", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


VERIFICATEUR = charger_verificateur()


def copie_du_depot(racine):
    """The product sources of the real tree, as the check finds them, and its list."""
    shutil.copy(os.path.join(DEPOT, "couches.txt"), racine)
    for relatif in VERIFICATEUR.fichiers_produit(DEPOT):
        os.makedirs(os.path.dirname(os.path.join(racine, relatif)), exist_ok=True)
        shutil.copy(os.path.join(DEPOT, relatif), os.path.join(racine, relatif))


def lancer_sur_depot(modifications):
    """The check run on a copy of the real tree, with some files rewritten or added."""
    with tempfile.TemporaryDirectory() as racine:
        copie_du_depot(racine)
        for chemin, ajout in modifications.items():
            complet = os.path.join(racine, chemin)
            os.makedirs(os.path.dirname(complet), exist_ok=True)
            with open(complet, "a", encoding="utf-8") as f:
                f.write(ajout)
        r = subprocess.run(
            [sys.executable, SCRIPT, "--racine", racine],
            capture_output=True,
            text=True,
            check=False,
        )
    return r.returncode, r.stdout + r.stderr


class VerifierCouches(unittest.TestCase):
    def test_arbre_propre_passe(self):
        code, sortie = lancer(PROPRE)
        self.assertEqual(code, 0, sortie)
        # The product files only: tests, bench, build trees and other files are not counted.
        self.assertIn("Couches : 9 fichiers", sortie)

    def test_inclusion_fautive_nommee(self):
        # (files added to the clean tree, the lines expected: file:line and the edge)
        cas = [
            (
                "a lower floor including a higher one",
                {"foundation/objets/Objet.cpp": '#include "foundation/objets/Objet.h"\n\n'
                 '#include "windows/Fenetre.h"\n'},
                ["foundation/objets/Objet.cpp:3 : foundation -> windows"],
            ),
            (
                "between two platform modules",
                {"platform/rtl/Flux.h": '#pragma once\n#include "platform/system/Tubes.h"\n'},
                ["platform/rtl/Flux.h:2 : platform/rtl -> platform/system"],
            ),
            (
                "a relative path, resolved as the compiler does",
                {"foundation/objets/Objet.h": '#pragma once\n#include "../../windows/Fenetre.h"\n'},
                ["foundation/objets/Objet.h:2 : foundation -> windows"],
            ),
            (
                "a product file reaching test code",
                {"windows/Fenetre.cpp": '#include "tests/Outil.h"\n'},
                ["windows/Fenetre.cpp:1 : windows -> tests"],
            ),
            (
                "an unknown folder, and a known floor including it",
                {
                    "sessions/Session.h": '#pragma once\n#include "windows/Fenetre.h"\n',
                    "windows/Fenetre.cpp": '#include "windows/Fenetre.h"\n'
                    '#include "sessions/Session.h"\n',
                },
                [
                    "sessions/Session.h : couche « sessions » absente de couches.txt",
                    "windows/Fenetre.cpp:2 : windows -> sessions",
                ],
            ),
            (
                "a file at the root of a folder split into modules",
                {"platform/Divers.h": "#pragma once\n"},
                ["platform/Divers.h : couche « platform » absente de couches.txt"],
            ),
        ]
        for nom, ajouts, attendues in cas:
            with self.subTest(nom):
                code, sortie = lancer(dict(PROPRE, **ajouts))
                self.assertEqual(code, 1, sortie)
                fautes = [l for l in sortie.splitlines() if not l.startswith("Couches : ")]
                self.assertEqual(len(fautes), len(attendues), sortie)
                for attendue in attendues:
                    self.assertEqual(
                        sum(l.startswith(attendue) for l in fautes), 1, f"{attendue}\n{sortie}"
                    )
                self.assertIn(f"Couches : {len(attendues)} faute(s)", sortie)

    def test_portes_et_types_qt_permis(self):
        # (files added to the clean tree, which LISTE_PORTES allows)
        cas = [
            (
                "POSIX headers in the system module",
                {
                    "platform/system/Tubes.cpp": '#include "Tubes.h"\n#include <sys/socket.h>\n'
                    "#include <unistd.h>\n"
                },
            ),
            (
                "QtCore in the run time, QtDBus in the system module",
                {
                    "platform/rtl/Chaines.cpp": "#include <QByteArray>\n"
                    "#include <QtCore/QString>\n",
                    "platform/system/Tubes.cpp": "#include <QDBusConnection>\n#include <Qt>\n",
                },
            ),
            (
                "Qt Gui and Qt Widgets in the class library, by name and by module path",
                {"platform/vcl/Fenetres.cpp": "#include <QWidget>\n#include <QtGui/QImage>\n"},
            ),
            (
                "the C and C++ standard headers and other libraries' anywhere",
                {
                    "application/Appli.cpp": "#include <time.h>\n#include <signal.h>\n"
                    "#include <cstdio>\n#include <zlib.h>\n#include <openssl/evp.h>\n"
                },
            ),
            (
                "Qt words in comments and literals, and product names that look like Qt's",
                {
                    "foundation/objets/Objet.h": "#pragma once\n// a QWidget, Qt::white\n"
                    '/* QImage */ const char* n = "QString \\" QFont";\n'
                    "const char16_t c = u'Q'; auto r = R\"x(QPainter)\" QFont)x\";\n"
                    "int QRCode_Age = 1'000'000; int QCM;\n"
                },
            ),
            (
                "Qt in the class library through a header that the list names",
                dict(
                    PEINTURE_AVEC_QT,
                    **{
                        "platform/vcl/Fenetres.h": "#pragma once\n",
                        "platform/vcl/Fenetres.cpp": '#include "platform/vcl/Peinture.h"\n',
                    },
                ),
            ),
            (
                "Qt headers spelt the old way, or by module, where their module is allowed",
                {
                    "platform/rtl/Chaines.cpp": '#include <qstring.h>\n#include "QtCore/QString"\n',
                    "platform/vcl/Fenetres.cpp": "#include <QtWidgets>\n#include <QtGui>\n",
                },
            ),
            (
                "a library in the platform modules its line names, by name, folder or quotes",
                {
                    "platform/system/Tubes.cpp": '#include "Tubes.h"\n#include "unicode/ucol.h"\n',
                    "platform/rtl/Chaines.cpp": "#include <nlohmann/json_fwd.hpp>\n"
                    "#include <pcre2.h>\n",
                },
            ),
            (
                "a loop between units of a folder that is not checked for them",
                {
                    "foundation/objets/Autre.h": "#pragma once\n"
                    '#include "foundation/objets/Objet.h"\n',
                    "foundation/objets/Objet.cpp": '#include "foundation/objets/Autre.h"\n',
                },
            ),
        ]
        for nom, ajouts in cas:
            with self.subTest(nom):
                code, sortie = lancer(dict(PROPRE_PORTES, **ajouts), LISTE_PORTES)
                self.assertEqual(code, 0, sortie)

    def test_porte_ou_type_qt_fautif_nomme(self):
        # (files added to the clean tree, the lines expected: file:line and what it reaches)
        cas = [
            (
                "a Qt Widgets header in the foundation",
                {"foundation/objets/Objet.cpp": "#include <QWidget>\n"},
                ["foundation/objets/Objet.cpp:1 : foundation -> Qt (#include <QWidget>)"],
            ),
            (
                "QtCore headers outside platform, and one the installed Qt does not have",
                {
                    "windows/Fenetre.cpp": "#include <QString>\n#include <QtCore/qstring.h>\n"
                    "#include <QInconnu>\n"
                },
                [
                    "windows/Fenetre.cpp:1 : windows -> Qt (#include <QString>)",
                    "windows/Fenetre.cpp:2 : windows -> Qt (#include <QtCore/qstring.h>)",
                    "windows/Fenetre.cpp:3 : windows -> Qt (#include <QInconnu>)",
                ],
            ),
            (
                "QtCore in the crypto module",
                {"platform/crypto/Cles.cpp": "#include <QString>\n"},
                ["platform/crypto/Cles.cpp:1 : platform/crypto -> QtCore (#include <QString>)"],
            ),
            (
                "Qt Widgets and Qt Gui in the run time",
                {"platform/rtl/Chaines.cpp": "#include <QWidget>\n#include <QtGui/QImage>\n"},
                [
                    "platform/rtl/Chaines.cpp:1 : platform/rtl -> QtWidgets (#include <QWidget>)",
                    "platform/rtl/Chaines.cpp:2 : platform/rtl -> QtGui (#include <QtGui/QImage>)",
                ],
            ),
            (
                "a Qt header of no module the installed Qt has, in the class library",
                {"platform/vcl/Fenetres.cpp": "#include <QInconnu>\n"},
                ["platform/vcl/Fenetres.cpp:1 : platform/vcl -> Qt (#include <QInconnu>) : module"],
            ),
            (
                "POSIX headers in the application, by name and by folder",
                {
                    "application/Appli.cpp": "#include <cstdint>\n#include <unistd.h>\n"
                    "#include <sys/stat.h>\n#include <netinet/in.h>\n"
                },
                [
                    "application/Appli.cpp:2 : application -> Linux (#include <unistd.h>)",
                    "application/Appli.cpp:3 : application -> Linux (#include <sys/stat.h>)",
                    "application/Appli.cpp:4 : application -> Linux (#include <netinet/in.h>)",
                ],
            ),
            (
                "a Qt type in a product header, even declared ahead",
                {"windows/Fenetre.h": "#pragma once\nclass QImage;\nQImage& Image();\n"},
                ["windows/Fenetre.h:2 : en-tête montrant Qt (QImage)"],
            ),
            (
                "Qt in a platform header that the list does not name",
                {"platform/vcl/Fenetres.h": "#pragma once\n#include <QWidget>\nint a = Qt ::x;\n"},
                ["platform/vcl/Fenetres.h:2 : en-tête montrant Qt (<QWidget>, Qt::)"],
            ),
            (
                "a header the list names that shows no Qt type",
                {"platform/vcl/Peinture.h": "#pragma once\n// was over a QPainter\n"},
                ["platform/vcl/Peinture.h : nommé par couches.txt:11 (qt-visible) mais ne montre"],
            ),
            (
                "a Qt type reached through a header, in a source outside platform",
                {"windows/Fenetre.cpp": '#include "windows/Fenetre.h"\nvoid f() { QImage i; }\n'},
                ["windows/Fenetre.cpp:2 : source utilisant Qt (QImage)"],
            ),
            (
                "Qt headers spelt another way outside platform",
                {
                    "windows/Fenetre.cpp": '#include <qstring.h>\n#include <QtWidgets>\n'
                    '#include "QtCore/qstring.h"\n#include "QString"\n'
                },
                [
                    "windows/Fenetre.cpp:1 : windows -> Qt (#include <qstring.h>) : Qt ne",
                    "windows/Fenetre.cpp:2 : windows -> Qt (#include <QtWidgets>) : Qt ne",
                    'windows/Fenetre.cpp:3 : windows -> Qt (#include "QtCore/qstring.h") : Qt',
                    'windows/Fenetre.cpp:4 : windows -> Qt (#include "QString") : Qt ne',
                ],
            ),
            (
                "a Qt module by its own header where the list does not let it in",
                {"platform/rtl/Chaines.cpp": "#include <QtWidgets>\n"},
                ["platform/rtl/Chaines.cpp:1 : platform/rtl -> QtWidgets (#include <QtWidgets>)"],
            ),
            (
                "Qt reached through a header: a header the list does not name, and a source"
                " outside platform",
                dict(
                    PEINTURE_AVEC_QT,
                    **{"windows/Fenetre.cpp": '#include "platform/vcl/Fenetres.h"\n'},
                ),
                [
                    'platform/vcl/Fenetres.h:2 : en-tête montrant Qt (<QtGui/QImage> par'
                    ' "platform/vcl/Peinture.h")',
                    'windows/Fenetre.cpp:1 : windows -> Qt par "platform/vcl/Fenetres.h"'
                    " (platform/vcl/Peinture.h:2 : #include <QtGui/QImage>) : Qt ne s'atteint"
                    " que par platform/",
                ],
            ),
            (
                "a Qt module reached through a header of a module that may include it",
                {
                    "platform/system/Bus.h": "#pragma once\n#include <QDBusConnection>\n",
                    "platform/crypto/Cles.cpp": '#include "platform/system/Bus.h"\n',
                },
                [
                    "platform/system/Bus.h:2 : en-tête montrant Qt (<QDBusConnection>)",
                    'platform/crypto/Cles.cpp:1 : platform/crypto -> QtDBus par'
                    ' "platform/system/Bus.h" (platform/system/Bus.h:2 : #include'
                    " <QDBusConnection>) non permis par couches.txt",
                ],
            ),
            (
                "the libraries outside the modules their lines name, by name, folder or quotes",
                {
                    "foundation/objets/Objet.cpp": '#include "foundation/objets/Objet.h"\n'
                    "#include <unicode/ucol.h>\n#include \"pcre2.h\"\n",
                    "windows/Fenetre.h": "#pragma once\n#include <nlohmann/json_fwd.hpp>\n",
                    "platform/crypto/Cles.cpp": "#include <nlohmann/json.hpp>\n",
                },
                [
                    "foundation/objets/Objet.cpp:2 : foundation -> ICU (#include <unicode/ucol.h>)"
                    " : ICU ne s'atteint que par platform/rtl, platform/system (couches.txt:14)",
                    'foundation/objets/Objet.cpp:3 : foundation -> PCRE2 (#include "pcre2.h") :'
                    " PCRE2 ne s'atteint que par platform/rtl (couches.txt:15)",
                    "windows/Fenetre.h:2 : windows -> JSON (#include <nlohmann/json_fwd.hpp>) :"
                    " JSON ne s'atteint que par platform/rtl (couches.txt:16)",
                    "platform/crypto/Cles.cpp:1 : platform/crypto -> JSON (#include"
                    " <nlohmann/json.hpp>) : JSON ne s'atteint que par platform/rtl",
                ],
            ),
        ]
        for nom, ajouts, attendues in cas:
            with self.subTest(nom):
                code, sortie = lancer(dict(PROPRE_PORTES, **ajouts), LISTE_PORTES)
                self.assertEqual(code, 1, sortie)
                fautes = fautes_de(sortie)
                self.assertEqual(len(fautes), len(attendues), sortie)
                for attendue in attendues:
                    self.assertEqual(
                        sum(l.startswith(attendue) for l in fautes), 1, f"{attendue}\n{sortie}"
                    )

    def test_boucle_d_unites_nommee(self):
        # Peinture.cpp -> Fenetres.h -> Peinture.h closes a loop; Cadre joins it through a
        # source, Barre only depends on it.
        ajouts = {
            "platform/vcl/Peinture.cpp": '#include "platform/vcl/Peinture.h"\n\n'
            '#include "Fenetres.h"\n',
            "platform/vcl/Cadre.h": '#pragma once\n#include "platform/vcl/Fenetres.h"\n',
            "platform/vcl/Fenetres.cpp": '#include "platform/vcl/Fenetres.h"\n'
            '#include "platform/vcl/Cadre.h"\n',
            "platform/vcl/Barre.h": '#pragma once\n#include "platform/vcl/Cadre.h"\n',
        }
        code, sortie = lancer(dict(PROPRE_PORTES, **ajouts), LISTE_PORTES)
        self.assertEqual(code, 1, sortie)
        self.assertEqual(
            fautes_de(sortie),
            ["platform/vcl : boucle d'inclusions entre 3 unités : Cadre, Fenetres, Peinture"],
            sortie,
        )
        vcl = "platform/vcl/"
        self.assertEqual(
            [l.strip() for l in sortie.splitlines() if l.startswith(" ")],
            [
                f'Cadre -> Fenetres : {vcl}Cadre.h:2 (#include "{vcl}Fenetres.h")',
                f'Fenetres -> Cadre : {vcl}Fenetres.cpp:2 (#include "{vcl}Cadre.h")',
                f'Fenetres -> Peinture : {vcl}Fenetres.h:2 (#include "{vcl}Peinture.h")',
                f'Peinture -> Fenetres : {vcl}Peinture.cpp:3 (#include "Fenetres.h")',
            ],
            sortie,
        )
        self.assertIn("Couches : 1 faute(s)", sortie)

    def test_sous_couches_d_un_dossier(self):
        code, sortie = lancer(PROPRE_SOUS, LISTE_SOUS)
        self.assertEqual(code, 0, sortie)
        cas = [
            (
                "an upward include between two sub-floors",
                {"outils/base/Seul.cpp": '#include "outils/controles/Bouton.h"\n'},
                ["outils/base/Seul.cpp:1 : outils/base -> outils/controles"],
            ),
            (
                "a sub-floor reaching the folder's own files",
                {
                    "outils/dialogues/Boite.cpp": '#include "outils/Table.h"\n',
                    "outils/Table.h": "#pragma once\n",
                },
                ["outils/dialogues/Boite.cpp:1 : outils/dialogues -> outils "],
            ),
            (
                "a sub-folder the list does not name",
                {"outils/ecrans/Grille.h": '#pragma once\n#include "outils/base/Dessin.h"\n'},
                ["outils/ecrans/Grille.h : couche « outils/ecrans » absente de couches.txt"],
            ),
        ]
        for nom, ajouts, attendues in cas:
            with self.subTest(nom):
                code, sortie = lancer(dict(PROPRE_SOUS, **ajouts), LISTE_SOUS)
                self.assertEqual(code, 1, sortie)
                fautes = fautes_de(sortie)
                self.assertEqual(len(fautes), len(attendues), sortie)
                for attendue in attendues:
                    self.assertTrue(fautes[0].startswith(attendue), f"{attendue}\n{sortie}")

    def test_boucle_entre_dossiers_nommee(self):
        # Bouton.h -> Trace.h -> Dessin.h; Dessin.cpp -> Bouton.h closes a loop through three
        # folders, allowed against the layers by an exception so that only the loop shows.
        liste = LISTE_SOUS + (
            "exception: outils/base/Dessin.cpp outils/controles/Bouton.h  # planted\n"
        )
        ajouts = {
            "outils/base/Dessin.cpp": '#include "outils/base/Dessin.h"\n'
            '#include "outils/controles/Bouton.h"\n',
        }
        code, sortie = lancer(dict(PROPRE_SOUS, **ajouts), liste)
        self.assertEqual(code, 1, sortie)
        self.assertEqual(
            fautes_de(sortie),
            [
                "outils : boucle d'inclusions entre 3 dossiers (outils/base, outils/base/sous,"
                " outils/controles) : outils/base/Dessin,"
                " outils/base/sous/Trace, outils/controles/Bouton"
            ],
            sortie,
        )
        self.assertIn(
            'outils/base/Dessin -> outils/controles/Bouton : outils/base/Dessin.cpp:2'
            ' (#include "outils/controles/Bouton.h")',
            sortie,
        )
        # The loop between Dessin and Police, inside one folder, is not one.
        code, sortie = lancer(PROPRE_SOUS, LISTE_SOUS)
        self.assertEqual(code, 0, sortie)

    def test_exceptions(self):
        haut = {"outils/base/Seul.cpp": '#include "outils/controles/Bouton.h"\n'}
        ligne = "exception: outils/base/Seul.cpp outils/controles/Bouton.h"
        code, sortie = lancer(dict(PROPRE_SOUS, **haut), LISTE_SOUS + ligne + "  # why\n")
        self.assertEqual(code, 0, sortie)
        # Once the include is gone, the line is a fault of its own.
        code, sortie = lancer(
            dict(PROPRE_SOUS, **{"outils/base/Seul.cpp": ""}), LISTE_SOUS + ligne + " # why\n"
        )
        self.assertEqual(code, 1, sortie)
        self.assertEqual(
            fautes_de(sortie),
            [
                "couches.txt:8 : exception « outils/base/Seul.cpp outils/controles/Bouton.h »"
                " inutile : l'inclusion suit les couches ou n'existe plus"
            ],
            sortie,
        )
        invalides = [
            (LISTE_SOUS + ligne + "\n", "couches.txt:8 : exception sans sa raison"),
            (
                LISTE_SOUS + "exception: outils/base/Seul.cpp  # why\n",
                "couches.txt:8 : « exception:",
            ),
            (
                LISTE_SOUS + "exception: outils/base/Absent.cpp outils/base/Dessin.h  # why\n",
                "couches.txt:8 : « outils/base/Absent.cpp » n'est pas un fichier de l'arbre",
            ),
            (
                LISTE_SOUS + ligne + "  # why\n" + ligne + "  # why\n",
                "couches.txt:9 : exception « outils/base/Seul.cpp outils/controles/Bouton.h »"
                " déjà nommée",
            ),
        ]
        for liste, attendu in invalides:
            with self.subTest(attendu):
                code, sortie = lancer(dict(PROPRE_SOUS, **haut), liste)
                self.assertEqual(code, 2, sortie)
                self.assertIn(attendu, sortie)

    def test_arbre_du_depot(self):
        base = "CommunProduits/Affichage/base"
        cas = [
            ("the tree as it stands", {}, 0, []),
            (
                "an upward include planted in the toolkit floor",
                {f"{base}/Plante.cpp": '#include "CommunProduits/Affichage/dialogs/KtHint.h"\n'},
                1,
                [f"{base}/Plante.cpp:1 : {base} -> CommunProduits/Affichage/dialogs"],
            ),
            (
                "a loop planted between two of its folders",
                {
                    f"{base}/Boucle.h": '#pragma once\n'
                    '#include "CommunProduits/Affichage/controls/Boucle.h"\n',
                    "CommunProduits/Affichage/controls/Boucle.h": '#pragma once\n'
                    f'#include "{base}/Boucle.h"\n',
                },
                2,
                [
                    "CommunProduits : boucle d'inclusions entre 2 dossiers"
                    f" ({base}, CommunProduits/Affichage/controls)",
                    f"{base}/Boucle.h:2 : {base} -> CommunProduits/Affichage/controls",
                ],
            ),
        ]
        for nom, modifications, nombre, attendues in cas:
            with self.subTest(nom):
                code, sortie = lancer_sur_depot(modifications)
                self.assertEqual(code, 1 if nombre else 0, sortie)
                self.assertEqual(len(fautes_de(sortie)), nombre, sortie)
                for attendue in attendues:
                    self.assertIn(attendue, sortie)

    def test_liste_invalide_refusee(self):
        cas = [
            (
                "a floor naming one declared below it",
                "platform/rtl: foundation\nfoundation: platform/*\n",
                "couches.txt:1 : « foundation » ne désigne aucune couche déclarée",
            ),
            (
                "a pattern matching nothing",
                "platform/rtl:\nfoundation: platform/rtl outils/*\n",
                "couches.txt:2 : « outils/* »",
            ),
            ("a line without a colon", "platform/rtl\n", "couches.txt:1 :"),
            (
                "a floor declared twice",
                "platform/rtl:\nplatform/rtl:\n",
                "couches.txt:2 : couche « platform/rtl » déjà déclarée",
            ),
            (
                "Qt let in outside platform",
                LISTE + "qt QtCore: platform/rtl foundation\n",
                "couches.txt:6 : « foundation » n'est pas un module de platform/",
            ),
            (
                "a Qt module given twice",
                LISTE + "qt QtCore: platform/rtl\nqt QtGui QtCore: platform/system\n",
                "couches.txt:7 : module Qt « QtCore » déjà déclaré",
            ),
            ("a qt line without a module", LISTE + "qt: platform/rtl\n", "couches.txt:6 :"),
            (
                "a Qt-visible header that is not in the tree",
                LISTE + "qt-visible: platform/rtl/Absent.h\n",
                "couches.txt:6 : « platform/rtl/Absent.h » n'est pas un en-tête de l'arbre",
            ),
            (
                "a library let in outside platform",
                LISTE + "bibliotheque PCRE2 pcre2.h: platform/rtl foundation\n",
                "couches.txt:6 : « foundation » n'est pas un module de platform/ : PCRE2",
            ),
            (
                "a library line without headers, or without modules",
                LISTE + "bibliotheque PCRE2: platform/rtl\nbibliotheque ICU unicode/:\n",
                "couches.txt:6 : « bibliotheque Nom en-têtes...: modules de platform/ » attendu",
            ),
            (
                "a library declared twice",
                LISTE + "bibliotheque ICU unicode/: platform/rtl\n"
                "bibliotheque ICU icu/: platform/rtl\n",
                "couches.txt:7 : bibliothèque « ICU » déjà déclarée",
            ),
            (
                "headers given to two libraries",
                LISTE + "bibliotheque ICU unicode/: platform/rtl\n"
                "bibliotheque ICU2 unicode/ucol.h: platform/rtl\n",
                "couches.txt:7 : en-têtes « unicode/ucol.h » déjà donnés à une autre",
            ),
            (
                "a folder checked for loops that is not in the tree",
                LISTE + "cycles-unites: platform/vcl\n",
                "couches.txt:6 : « platform/vcl » n'est pas un dossier de l'arbre",
            ),
        ]
        for nom, liste, attendu in cas:
            with self.subTest(nom):
                code, sortie = lancer(PROPRE, liste)
                self.assertEqual(code, 2, sortie)
                self.assertIn(attendu, sortie)

    def test_liste_du_depot_lue(self):
        # The real rule file parses and names only files and folders of the real tree.
        module = VERIFICATEUR
        liste = module.lire_liste(os.path.join(DEPOT, "couches.txt"), "couches.txt")
        module.verifier_liste_sur_arbre(DEPOT, liste, "couches.txt")
        self.assertIn("platform/vcl", liste.qt["QtWidgets"])
        # The libraries' doors are in the run time (and ICU's also in the system module).
        for bibliotheque, entete in (("ICU", "unicode/ucol.h"), ("PCRE2", "pcre2.h"),
                                     ("JSON", "nlohmann/json.hpp")):
            self.assertEqual(bibliotheque, liste.bibliotheque_de(entete))
            self.assertIn("platform/rtl", liste.bibliotheques[bibliotheque][1])
            self.assertNotIn("foundation", liste.bibliotheques[bibliotheque][1])


if __name__ == "__main__":
    unittest.main()
