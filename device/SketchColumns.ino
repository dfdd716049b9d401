#define LAUFTEXT (BILDER == 1 && SPALTEN > ANZEIGE_SPALTEN)

// Ob die oberste Zeile eines Bandes in Bit 0 statt in Bit 7 steht.
#define OBEN_IN_BIT0 (SPIEGELN != BITS_SPIEGELN)

static inline uint8_t BitsUmgekehrt(uint8_t wert)
{
    wert = (uint8_t)((wert >> 4) | (wert << 4));
    wert = (uint8_t)(((wert & 0xCC) >> 2) | ((wert & 0x33) << 2));
    return (uint8_t)(((wert & 0xAA) >> 1) | ((wert & 0x55) << 1));
}

// Das Byte eines Bandes aus acht Zeilen, die oberste in Bit 7.
static inline uint8_t ObenInBit7(uint8_t wert)
{
#if OBEN_IN_BIT0
    return BitsUmgekehrt(wert);
#else
    return wert;
#endif
}

// Das Byte eines Bandes einer Bildspalte, wie es im Flash steht.
static inline uint8_t BandByte(const uint8_t *daten, uint16_t spalte, uint8_t band)
{
#if SPALTEN_INVERTIEREN
    const uint16_t zeile = spalte;
#else
    const uint16_t zeile = SPALTEN - 1 - spalte;
#endif
#if SPIEGELN
    return pgm_read_byte(daten + zeile * BYTES_JE_SPALTE + (BYTES_JE_SPALTE - 1 - band));
#else
    return pgm_read_byte(daten + zeile * BYTES_JE_SPALTE + band);
#endif
}

// Die Bytes eines Bandes von acht Bildspalten ab spalte. Rechts vom Bild folgt beim Lauftext
// wieder sein Anfang, sonst bleibt es dunkel.
static void AchtSpalten(const uint8_t *daten, uint16_t spalte, uint8_t band, uint8_t spalten[8])
{
    for (uint8_t x = 0; x < 8; ++x, ++spalte) {
        if (spalte >= SPALTEN) {
#if LAUFTEXT
            spalte -= SPALTEN;
#else
            spalten[x] = 0;
            continue;
#endif
        }
        spalten[x] = BandByte(daten, spalte, band);
    }
}

// Das Bit der Zeile k (0 oben) im Byte eines Bandes.
#if OBEN_IN_BIT0
#define ZEILE(k) (1 << (k))
#else
#define ZEILE(k) (0x80 >> (k))
#endif

// Aus den acht Spalten werden acht Zeilen, die oberste zuerst, die linke Spalte in Bit 7.
static inline void AchtZeilen(const uint8_t spalten[8], uint8_t zeilen[8])
{
    uint8_t z0 = 0, z1 = 0, z2 = 0, z3 = 0, z4 = 0, z5 = 0, z6 = 0, z7 = 0;
    uint8_t links = 0x80;
    for (uint8_t x = 0; x < 8; ++x, links >>= 1) {
        const uint8_t s = spalten[x];
        if (s & ZEILE(0)) z0 |= links;
        if (s & ZEILE(1)) z1 |= links;
        if (s & ZEILE(2)) z2 |= links;
        if (s & ZEILE(3)) z3 |= links;
        if (s & ZEILE(4)) z4 |= links;
        if (s & ZEILE(5)) z5 |= links;
        if (s & ZEILE(6)) z6 |= links;
        if (s & ZEILE(7)) z7 |= links;
    }
    zeilen[0] = z0;
    zeilen[1] = z1;
    zeilen[2] = z2;
    zeilen[3] = z3;
    zeilen[4] = z4;
    zeilen[5] = z5;
    zeilen[6] = z6;
    zeilen[7] = z7;
}

// Die Bytes eines Bildes im Flash.
static inline const uint8_t *BildDaten(uint16_t nummer)
{
    return BILD_DATEN + nummer * BYTES_JE_BILD;
}
