#include "lists/righe_contatti.h"
#include "platform/file/file_interi.h"
#include "platform/file/pagine_grandi.h"

#include "file_di_prova.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether the mapping that holds `indirizzo` asks for huge pages: its VmFlags in
// /proc/self/smaps say "hg".
bool inPagineGrandi(const void* indirizzo) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return false;
    const auto a = reinterpret_cast<std::uintptr_t>(indirizzo);
    bool dentro = false;
    for (const QByteArray& riga : smaps.readAll().split('\n')) {
        const qsizetype trattino = riga.indexOf('-');
        const qsizetype spazio = riga.indexOf(' ');
        bool inizioOk = false;
        bool fineOk = false;
        if (trattino > 0 && spazio > trattino) {
            const auto inizio = riga.left(trattino).toULongLong(&inizioOk, 16);
            const auto fine =
                riga.mid(trattino + 1, spazio - trattino - 1).toULongLong(&fineOk, 16);
            if (inizioOk && fineOk) {
                dentro = a >= inizio && a < fine;
                continue;
            }
        }
        if (dentro && riga.startsWith("VmFlags:"))
            return riga.split(' ').contains("hg");
    }
    return false;
}

// How many of the pages from `da` to `a` are in memory, and how many there are.
std::pair<qsizetype, qsizetype> paginePresenti(const char* da, const char* a) {
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto inizio = reinterpret_cast<std::uintptr_t>(da) & ~(pagina - 1);
    const auto lunghezza = reinterpret_cast<std::uintptr_t>(a) - inizio;
    std::vector<unsigned char> presenti((lunghezza + pagina - 1) / pagina);
    if (::mincore(reinterpret_cast<void*>(inizio), lunghezza, presenti.data()) != 0)
        return {-1, -1};
    return {std::count_if(presenti.begin(), presenti.end(), [](unsigned char p) { return p & 1; }),
            static_cast<qsizetype>(presenti.size())};
}

} // namespace

class TestPagineGrandi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("Questo kernel non ha pagine grandi trasparenti");
    }

    void chiesteSoloPerIGrandi_data() {
        QTest::addColumn<qsizetype>("byte");
        QTest::addColumn<bool>("chieste");
        QTest::newRow("64 KiB") << qsizetype(64) * 1024 << false;
        QTest::newRow("appena sotto 4 MiB") << (qsizetype(4) << 20) - 1 << false;
        QTest::newRow("4 MiB") << (qsizetype(4) << 20) << true;
        QTest::newRow("50 MiB") << (qsizetype(50) << 20) << true;
    }
    // From its first byte to its last: a large block stays one mapping, which can grow in
    // place; asking for part of it split it, and its first growth copied it whole.
    void chiesteSoloPerIGrandi() {
        QFETCH(qsizetype, byte);
        QFETCH(bool, chieste);
        const std::unique_ptr<char, decltype(&std::free)> memoria(
            static_cast<char*>(std::malloc(static_cast<std::size_t>(byte))), &std::free);
        QVERIFY(memoria);
        chiediPagineGrandi(memoria.get(), static_cast<std::size_t>(byte));
        for (const qsizetype dove : {qsizetype(0), byte / 2, byte - 1})
            QCOMPARE(inPagineGrandi(memoria.get() + dove), chieste);
    }

    // The small pages about to be written are in memory before they are written: all of a
    // buffer too small for huge pages; the head and tail of a large one, outside its whole
    // huge pages, which come as they are written, by whichever thread writes them. The room
    // after what is written is not touched, so that it costs nothing until used.
    void presentiLePiccolePagineDaScrivere_data() {
        QTest::addColumn<qsizetype>("byte");
        QTest::addColumn<qsizetype>("daScrivere");
        QTest::newRow("pagine grandi") << (qsizetype(24) << 20) << (qsizetype(7) << 20) + 3000;
        QTest::newRow("pagine piccole") << (qsizetype(3) << 20) << (qsizetype(1) << 20) + 3000;
    }
    void presentiLePiccolePagineDaScrivere() {
        QFETCH(qsizetype, byte);
        QFETCH(qsizetype, daScrivere);
        // A mapping of its own, none of its pages in memory yet; the buffer starts past a
        // header, as a large block of the C library does.
        const auto lunghezza = static_cast<std::size_t>(byte + 4096);
        void* const mappa =
            ::mmap(nullptr, lunghezza, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(mappa != MAP_FAILED);
        const std::unique_ptr<void, std::function<void(void*)>> libera(
            mappa, [lunghezza](void* m) { ::munmap(m, lunghezza); });
        const char* const inizio = static_cast<const char*>(mappa) + 16;
        QCOMPARE(paginePresenti(inizio, inizio + byte).first, 0);
        chiediPagineGrandi(inizio, static_cast<std::size_t>(byte),
                           static_cast<std::size_t>(daScrivere));
        const auto allineato = [](const char* p, std::uintptr_t passo, bool suGiu) {
            const auto a = reinterpret_cast<std::uintptr_t>(p);
            return reinterpret_cast<const char*>(suGiu ? (a + passo - 1) & ~(passo - 1)
                                                       : a & ~(passo - 1));
        };
        const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const char* const fine = allineato(inizio + daScrivere, pagina, true);
        const auto presenti = [](std::pair<qsizetype, qsizetype> p) { return p.first == p.second; };
        if (byte < (qsizetype(4) << 20)) {
            QVERIFY(presenti(paginePresenti(inizio, fine)));
            QCOMPARE(paginePresenti(fine, inizio + byte).first, 0);
            return;
        }
        const std::uintptr_t grande = std::uintptr_t(2) << 20;
        const char* const primaGrande = allineato(inizio, grande, true);
        const char* const dopoLeGrandi = allineato(fine, grande, false);
        QVERIFY(presenti(paginePresenti(inizio, primaGrande)));
        QCOMPARE(paginePresenti(primaGrande, dopoLeGrandi).first, 0);
        QVERIFY(presenti(paginePresenti(dopoLeGrandi, fine)));
        // The last pages written may lie in a huge page, which reaches to its own end.
        QCOMPARE(paginePresenti(allineato(fine, grande, true), inizio + byte).first, 0);
    }

    void vettore() {
        std::vector<quint64> v;
        riservaInPagineGrandi(v, 1'000'000);
        QVERIFY(v.capacity() >= 1'000'000);
        QVERIFY(inPagineGrandi(v.data() + v.capacity() / 2));
    }

    // A large list's file and its decoded text ask for them before they are written.
    void fileETestoDiUnElencoGrande() {
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("grande.lst"));
        QByteArray righe;
        for (int i = 0; righe.size() < (6 << 20); ++i)
            righe += "Rossi Mario " + QByteArray::number(i) + "\r\n";
        QVERIFY(scriviGrezzo(percorso, righe));
        QByteArray letti = FileInteri::leggi(percorso);
        QCOMPARE(letti, righe);
        QVERIFY(inPagineGrandi(letti.constData() + letti.size() / 2));
        const auto misura = RigheContatti::misura(letti, Codifica::Windows1252);
        const RigheContatti testo =
            RigheContatti::daFile(std::move(letti), Codifica::Windows1252, misura);
        QCOMPARE(testo.at(1), QStringLiteral("Rossi Mario 1"));
        const void* meta = testo.at(testo.size() / 2).visita([](auto t) {
            return static_cast<const void*>(t.data());
        });
        QVERIFY(inPagineGrandi(meta));
    }
};

QTEST_GUILESS_MAIN(TestPagineGrandi)
#include "test_pagine_grandi.moc"
