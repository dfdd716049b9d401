//@KOPF@
//
// MAX7219-Module (8×8), alle in einer Kette am Hardware-SPI:
//   DIN = MOSI, CLK = SCK, CS/LOAD = LOAD_PIN, dazu 5 V und GND.
// Je acht Bildzeilen ein Band aus MODULE_JE_BAND Modulen; das oberste Band sitzt am Board, die
// Bänder sind hintereinander verkettet. In jedem Band tritt die Kette rechts ein (wie bei FC-16-
// Blöcken): das erste Modul nach dem Board ist das rechte.

#include <SPI.h>

#define LOAD_PIN 10

// Wie die Module verdrahtet sind (0 bis 7, Summe der Werte):
//   0 = FC-16: Register Ziffer 1 bis 8 sind die Zeilen von oben, Bit 7 die linke Spalte
//   1 = die Register sind Spalten statt Zeilen (Bild gedreht)
//   2 = die Register in umgekehrter Reihenfolge
//   4 = die Bits eines Registers umgekehrt
#define VERDRAHTUNG 0

//@EINSTELLUNGEN@

//@DATEN@

#define MODULE (MODULE_JE_BAND * BAENDER)
#define ANZEIGE_SPALTEN (MODULE_JE_BAND * 8)
#define ANZEIGE_ZEILEN (BAENDER * 8)

//@SPALTEN@

// Was jedes Modul zuletzt bekam, in Kettenreihenfolge: nur geänderte Register werden gesendet.
static uint8_t gesendet[MODULE][8];

// Ein Byte über SPI: wartet, bis das vorige hinaus ist, und rechnet weiter, während es geht. Nach dem
// letzten bleibt SPIF gesetzt, bis das nächste geschrieben wird.
static inline void Sende(uint8_t wert)
{
    while (!(SPSR & _BV(SPIF))) {
    }
    SPDR = wert;
}

// Übernimmt, was die Kette bekam, sobald das letzte Byte hinaus ist.
static void Laden()
{
    while (!(SPSR & _BV(SPIF))) {
    }
    digitalWrite(LOAD_PIN, HIGH);
}

// Ein Register an alle Module der Kette.
static void SendeAnAlle(uint8_t adresse, uint8_t wert)
{
    digitalWrite(LOAD_PIN, LOW);
    for (uint8_t m = 0; m < MODULE; ++m) {
        Sende(adresse);
        Sende(wert);
    }
    Laden();
}

// Die Register, die sich in einem Modul geändert haben, an die Kette; das zuerst Gesendete landet im
// letzten Modul.
static void SendeGeaenderte(uint8_t geaendert)
{
    for (uint8_t i = 0; i < 8; ++i) {
        if (!(geaendert & (1 << i)))
            continue;
        digitalWrite(LOAD_PIN, LOW);
        const uint8_t *wert = &gesendet[MODULE - 1][i];
        for (uint8_t m = MODULE;;) {
            Sende(i + 1);
            Sende(*wert);
            if (--m == 0)
                break;
            wert -= 8;
        }
        Laden();
    }
}

// Das Register, das Zeile oder Spalte k eines Moduls hält, und wie es die linke Spalte oder oberste
// Zeile hält.
#if VERDRAHTUNG & 2
#define REGISTER(k) (7 - (k))
#define REGISTERBIT_ERSTES 0x80
#define REGISTERBIT_WEITER(b) ((b) >> 1)
#else
#define REGISTER(k) (k)
#define REGISTERBIT_ERSTES 0x01
#define REGISTERBIT_WEITER(b) ((b) << 1)
#endif

static inline uint8_t InRegisterform(uint8_t wert)
{
#if VERDRAHTUNG & 4
    return BitsUmgekehrt(wert);
#else
    return wert;
#endif
}

// Zeigt das Bild ab seiner Spalte start.
static void Zeige(uint16_t nummer, uint16_t start)
{
    const uint8_t *daten = BildDaten(nummer);
    uint8_t geaendert = 0; // Bit i: Register i + 1 hat sich in einem Modul geändert
    for (uint8_t band = 0; band < BAENDER; ++band) {
        for (uint8_t modul = 0; modul < MODULE_JE_BAND; ++modul) {
            uint8_t spalten[8];
            AchtSpalten(daten, start + 8 * modul, band, spalten);
            uint8_t register_[8]; // Zeilen oder Spalten, von oben oder links
#if VERDRAHTUNG & 1
            for (uint8_t i = 0; i < 8; ++i)
                register_[i] = ObenInBit7(spalten[i]);
#else
            AchtZeilen(spalten, register_);
#endif
            uint8_t *alt = gesendet[band * MODULE_JE_BAND + (MODULE_JE_BAND - 1 - modul)];
            uint8_t registerBit = 1;
            for (uint8_t i = 0; i < 8; ++i, registerBit <<= 1) {
                const uint8_t wert = InRegisterform(register_[REGISTER(i)]);
                if (alt[i] != wert) {
                    alt[i] = wert;
                    geaendert |= registerBit;
                }
            }
        }
    }
    SendeGeaenderte(geaendert);
}

#if LAUFTEXT
// Ein Schritt des Lauftexts: alles rückt eine Spalte nach links, rechts kommt die Bildspalte spalte
// herein. Jedes Modul gibt seine linke Spalte an das Modul links von ihm weiter.
static void Weiter(uint16_t spalte)
{
    const uint8_t *daten = BildDaten(0);
    uint8_t geaendert = 0;
    for (uint8_t band = 0; band < BAENDER; ++band) {
        uint8_t herein = ObenInBit7(BandByte(daten, spalte, band)); // oberste Zeile in Bit 7
        // Im Band ist das erste Modul der Kette das rechte.
        for (uint8_t m = 0; m < MODULE_JE_BAND; ++m) {
            uint8_t *reg = gesendet[band * MODULE_JE_BAND + m];
#if VERDRAHTUNG & 1
            // Spalten in den Registern: jede rückt ein Register weiter.
            const uint8_t hinaus = reg[REGISTER(0)];
            uint8_t registerBit = REGISTERBIT_ERSTES;
            for (uint8_t x = 0; x < 8; ++x, registerBit = REGISTERBIT_WEITER(registerBit)) {
                const uint8_t neu = x < 7 ? reg[REGISTER(x + 1)] : m == 0 ? InRegisterform(herein) : herein;
                if (reg[REGISTER(x)] != neu) {
                    reg[REGISTER(x)] = neu;
                    geaendert |= registerBit;
                }
            }
            herein = hinaus;
#else
            // Zeilen in den Registern: jede rückt ein Bit weiter.
            uint8_t hinaus = 0;
            uint8_t zeile = 0x80;
            uint8_t registerBit = REGISTERBIT_ERSTES;
            for (uint8_t y = 0; y < 8; ++y, zeile >>= 1, registerBit = REGISTERBIT_WEITER(registerBit)) {
                const uint8_t vorher = reg[REGISTER(y)];
#if VERDRAHTUNG & 4
                if (vorher & 0x01)
                    hinaus |= zeile;
                const uint8_t neu = (uint8_t)((vorher >> 1) | ((herein & zeile) ? 0x80 : 0));
#else
                if (vorher & 0x80)
                    hinaus |= zeile;
                const uint8_t neu = (uint8_t)((vorher << 1) | ((herein & zeile) ? 0x01 : 0));
#endif
                if (neu != vorher) {
                    reg[REGISTER(y)] = neu;
                    geaendert |= registerBit;
                }
            }
            herein = hinaus;
#endif
        }
    }
    SendeGeaenderte(geaendert);
}

// Zeigt das Bild ab Spalte schritt, einen Schritt nach dem vorigen.
static void LauftextSchritt(uint16_t schritt)
{
    const uint16_t rechts = schritt + ANZEIGE_SPALTEN - 1;
    Weiter(rechts >= SPALTEN ? rechts - SPALTEN : rechts);
}
#endif

// Live-Anzeige: Spalten aus Zarnit direkt in die Register.
static uint8_t liveGeaendert;

static void LiveLeeren()
{
    for (uint8_t m = 0; m < MODULE; ++m)
        for (uint8_t i = 0; i < 8; ++i)
            if (gesendet[m][i]) {
                gesendet[m][i] = 0;
                liveGeaendert |= (uint8_t)(1 << i);
            }
}

// Spalte spalte der Anzeige aus den Bytes einer Nachricht, Bit 0 die oberste Zeile eines Bytes.
static void LiveSpalte(uint16_t spalte, const uint8_t *bytes, uint8_t zeilen)
{
    const uint8_t modul = spalte / 8, x = spalte % 8;
    for (uint8_t band = 0; band < BAENDER; ++band) {
        const uint8_t oben = band < zeilen / 8 ? BitsUmgekehrt(bytes[band]) : 0; // oberste Zeile in Bit 7
        uint8_t *reg = gesendet[band * MODULE_JE_BAND + (MODULE_JE_BAND - 1 - modul)];
#if VERDRAHTUNG & 1
        const uint8_t neu = InRegisterform(oben);
        if (reg[REGISTER(x)] != neu) {
            reg[REGISTER(x)] = neu;
            liveGeaendert |= (uint8_t)(1 << REGISTER(x));
        }
#else
#if VERDRAHTUNG & 4
        const uint8_t bit = (uint8_t)(1 << x);
#else
        const uint8_t bit = (uint8_t)(0x80 >> x);
#endif
        uint8_t zeile = 0x80;
        uint8_t registerBit = REGISTERBIT_ERSTES;
        for (uint8_t y = 0; y < 8; ++y, zeile >>= 1, registerBit = REGISTERBIT_WEITER(registerBit)) {
            uint8_t &r = reg[REGISTER(y)];
            const uint8_t neu = (oben & zeile) ? r | bit : r & (uint8_t)~bit;
            if (neu != r) {
                r = neu;
                liveGeaendert |= registerBit;
            }
        }
#endif
    }
}

static void LiveFertig()
{
    SendeGeaenderte(liveGeaendert);
    liveGeaendert = 0;
}

static void SetzeHelligkeit(uint8_t helligkeit)
{
    SendeAnAlle(0x0A, helligkeit);
}

//@ABLAUF@

void setup()
{
    pinMode(LOAD_PIN, OUTPUT);
    digitalWrite(LOAD_PIN, HIGH);
    SPI.begin();
    SPI.beginTransaction(SPISettings(8000000, MSBFIRST, SPI_MODE0));
    SPDR = 0; // ein erstes Byte, damit SPIF gesetzt ist; die Kette schiebt es hinaus
    SendeAnAlle(0x0F, 0);          // kein Anzeigetest
    SendeAnAlle(0x09, 0);          // keine Dekodierung
    SendeAnAlle(0x0B, 7);          // alle acht Zeilen
    SendeAnAlle(0x0A, HELLIGKEIT); // Helligkeit 0 bis 15
    for (uint8_t i = 1; i <= 8; ++i)
        SendeAnAlle(i, 0);
    SendeAnAlle(0x0C, 1); // einschalten
    Zeige(0, 0);
    LiveBeginnen();
}

