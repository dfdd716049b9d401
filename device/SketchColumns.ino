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

// Die Bytes eines Bandes von acht Bildspalten ab spalte, wie sie im Flash stehen. Rechts vom Bild
// folgt beim Lauftext wieder sein Anfang, sonst bleibt es dunkel.
static void AchtSpalten(const uint8_t *daten, uint16_t spalte, uint8_t band, uint8_t spalten[8])
{
#if SPIEGELN
    daten += BYTES_JE_SPALTE - 1 - band;
#else
    daten += band;
#endif
    for (uint8_t x = 0; x < 8; ++x, ++spalte) {
        if (spalte >= SPALTEN) {
#if LAUFTEXT
            spalte -= SPALTEN;
#else
            spalten[x] = 0;
            continue;
#endif
        }
#if SPALTEN_INVERTIEREN
        spalten[x] = pgm_read_byte(daten + spalte * BYTES_JE_SPALTE);
#else
        spalten[x] = pgm_read_byte(daten + (SPALTEN - 1 - spalte) * BYTES_JE_SPALTE);
#endif
    }
}

// Aus den acht Spalten werden acht Zeilen, die oberste zuerst, die linke Spalte in Bit 7.
static inline void AchtZeilen(const uint8_t spalten[8], uint8_t zeilen[8])
{
    uint8_t z0 = 0, z1 = 0, z2 = 0, z3 = 0, z4 = 0, z5 = 0, z6 = 0, z7 = 0;
    for (uint8_t x = 0; x < 8; ++x) {
        const uint8_t s = ObenInBit7(spalten[x]);
        z0 = (uint8_t)((z0 << 1) | (s >> 7));
        z1 = (uint8_t)((z1 << 1) | ((s >> 6) & 1));
        z2 = (uint8_t)((z2 << 1) | ((s >> 5) & 1));
        z3 = (uint8_t)((z3 << 1) | ((s >> 4) & 1));
        z4 = (uint8_t)((z4 << 1) | ((s >> 3) & 1));
        z5 = (uint8_t)((z5 << 1) | ((s >> 2) & 1));
        z6 = (uint8_t)((z6 << 1) | ((s >> 1) & 1));
        z7 = (uint8_t)((z7 << 1) | (s & 1));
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
