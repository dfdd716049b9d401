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

//@SPALTEN@

// Was jedes Modul zuletzt bekam, in Kettenreihenfolge: nur geänderte Register werden gesendet.
static uint8_t gesendet[MODULE][8];

// Ein Register an alle Module der Kette.
static void SendeAnAlle(uint8_t adresse, uint8_t wert)
{
    digitalWrite(LOAD_PIN, LOW);
    for (uint8_t m = 0; m < MODULE; ++m) {
        SPI.transfer(adresse);
        SPI.transfer(wert);
    }
    digitalWrite(LOAD_PIN, HIGH);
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
            uint8_t register_[8];
#if VERDRAHTUNG & 1
            for (uint8_t i = 0; i < 8; ++i)
                register_[i] = ObenInBit7(spalten[i]);
#else
            AchtZeilen(spalten, register_);
#endif
            uint8_t *alt = gesendet[band * MODULE_JE_BAND + (MODULE_JE_BAND - 1 - modul)];
            for (uint8_t i = 0; i < 8; ++i) {
#if VERDRAHTUNG & 2
                uint8_t wert = register_[7 - i];
#else
                uint8_t wert = register_[i];
#endif
#if VERDRAHTUNG & 4
                wert = BitsUmgekehrt(wert);
#endif
                if (alt[i] != wert) {
                    alt[i] = wert;
                    geaendert |= (uint8_t)(1 << i);
                }
            }
        }
    }
    for (uint8_t i = 0; i < 8; ++i) {
        if (!(geaendert & (1 << i)))
            continue;
        // Das zuerst Gesendete landet im letzten Modul der Kette.
        digitalWrite(LOAD_PIN, LOW);
        for (uint8_t m = MODULE; m-- > 0;) {
            SPI.transfer(i + 1);
            SPI.transfer(gesendet[m][i]);
        }
        digitalWrite(LOAD_PIN, HIGH);
    }
}

void setup()
{
    pinMode(LOAD_PIN, OUTPUT);
    digitalWrite(LOAD_PIN, HIGH);
    SPI.begin();
    SPI.beginTransaction(SPISettings(8000000, MSBFIRST, SPI_MODE0));
    SendeAnAlle(0x0F, 0);          // kein Anzeigetest
    SendeAnAlle(0x09, 0);          // keine Dekodierung
    SendeAnAlle(0x0B, 7);          // alle acht Zeilen
    SendeAnAlle(0x0A, HELLIGKEIT); // Helligkeit 0 bis 15
    for (uint8_t i = 1; i <= 8; ++i)
        SendeAnAlle(i, 0);
    SendeAnAlle(0x0C, 1); // einschalten
    Zeige(0, 0);
}

//@ABLAUF@
