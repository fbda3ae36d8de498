CREATE OR REPLACE FUNCTION _ng_e_label_info(p_guid VARCHAR(38), p_n INT)
  RETURNS VARCHAR(400)
  READS SQL DATA SQL SECURITY DEFINER
  -- The summary lines of the copy of document p_guid that its window's
  -- "Podsumowanie" shows (the state row's LabelInfo1..5), as the copy
  -- stands now:
  --   1 the kind: "Dok: <symbol> (<group>)  <description>  -  Nr: <number>";
  --   2 its warehouses: "Z magazynu "<name>" (<n> ->)", "Do magazynu ...",
  --     "Z magazynu ... do magazynu ..." (empty for a kind without stock);
  --   3 its key: "Id: <idn>." or "Id: ?" while it was never saved;
  --   4 its counterparty by role: "Nabywca: (<symbol>) "<name>"";
  --   5 its currency and rate when not in złoty: "EUR (kurs: 4,3000)".
BEGIN
  DECLARE v_rodzaj, v_grupa, v_idn, v_z, v_do, v_waluta INT DEFAULT NULL;
  DECLARE v_nazwa, v_opis, v_nr, v_symb, v_kname, v_wal, v_zname, v_doname VARCHAR(255) DEFAULT '';
  DECLARE v_kurs DECIMAL(19,4) DEFAULT 0;
  DECLARE v_role VARCHAR(30) DEFAULT '';
  SELECT h.rodzaj, IFNULL(d.grupa, -1), h.idn, h.zmagazynu, h.domagazynu, h.waluta, IFNULL(d.nazwa, ''), IFNULL(d.opis, ''),
         IF(h.nrdokfin <> '', h.nrdokfin, IF(h.nrdokmag <> '', h.nrdokmag, h.nrwewn)), h.kontrsymbol,
         IFNULL(NULLIF(h.KontrNazwa, ''), IFNULL(k.nazwa, '')), IFNULL(w.Symbol, ''), h.kurs
    INTO v_rodzaj, v_grupa, v_idn, v_z, v_do, v_waluta, v_nazwa, v_opis, v_nr, v_symb, v_kname, v_wal, v_kurs
    FROM @AUTH@.opng_e h
    LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
    LEFT JOIN @AUTH@.kontrah k ON k.GUID = h.kontrGUID AND h.kontrGUID <> ''
    LEFT JOIN @AUTH@.waluty w ON w.IDN = h.waluta AND h.waluta <> 0
   WHERE h.GUID = p_guid;
  IF v_rodzaj IS NULL THEN
    RETURN '';
  END IF;
  CASE p_n
    WHEN 1 THEN
      IF v_grupa < 0 THEN
        RETURN '';
      END IF;
      RETURN CONCAT('Dok: ', v_nazwa, ' (',
                    ELT(v_grupa + 1, 'Sprzedaż towarów i usług', 'Zakup towarów i usług', 'Operacja Magazynowa',
                        'Sprzedaż Inna', 'Zakup Pozostały', 'Dowód Wewnętrzny', 'Kasa', 'Zamówienie', 'Produkcja',
                        'Operacja Bankowa', 'Kosztorysy', 'Operacje rozrachunkowe', 'Serwis', 'Kalkulacja', 'Zgłoszenia',
                        'Środki trwałe', 'Umowy', '(brak)'),
                    ')  ', v_opis, '  -  Nr: ', IFNULL(v_nr, ''));
    WHEN 2 THEN
      SELECT IFNULL(MAX(IF(IdnMagazynu = v_z, Opis, NULL)), ''), IFNULL(MAX(IF(IdnMagazynu = v_do, Opis, NULL)), '')
        INTO v_zname, v_doname FROM @AUTH@.Magazyny WHERE IdnMagazynu IN (v_z, v_do);
      IF v_z > 0 AND v_do > 0 AND v_z <> v_do THEN
        RETURN CONCAT('Z magazynu "', v_zname, '" do magazynu "', v_doname, '" (', v_z, ' -> ', v_do, ')');
      ELSEIF v_z > 0 THEN
        RETURN CONCAT('Z magazynu "', v_zname, '" (', v_z, ' ->)');
      ELSEIF v_do > 0 THEN
        RETURN CONCAT('Do magazynu "', v_doname, '" (-> ', v_do, ')');
      END IF;
      RETURN '';
    WHEN 3 THEN
      RETURN IF(IFNULL(v_idn, 0) > 0, CONCAT('Id: ', v_idn, '.'), 'Id: ?');
    WHEN 4 THEN
      SET v_role = CASE
        WHEN v_rodzaj = 10 THEN 'Odbiorca'
        WHEN v_rodzaj IN (12, 28, 74) THEN 'Dostawca'
        WHEN v_rodzaj IN (27, 52, 73) THEN 'Zamawiający'
        WHEN v_grupa IN (0, 3) THEN 'Nabywca'
        WHEN v_grupa IN (1, 4) THEN 'Sprzedający'
        WHEN v_grupa IN (6, 9) AND v_rodzaj IN (20, 36) THEN 'Wpłacający'
        WHEN v_grupa IN (6, 9) AND v_rodzaj IN (21, 37) THEN 'Odbiorca'
        ELSE '' END;
      IF v_role = '' OR (IFNULL(v_symb, '') = '' AND v_kname = '') THEN
        RETURN '';
      END IF;
      RETURN CONCAT(v_role, ': (', IFNULL(v_symb, ''), ') "', v_kname, '"');
    WHEN 5 THEN
      IF v_wal = '' OR v_wal = 'PLN' THEN
        RETURN '';
      END IF;
      RETURN CONCAT(v_wal, ' (kurs: ', REPLACE(CAST(v_kurs AS CHAR), '.', ','), ')');
    ELSE
      RETURN '';
  END CASE;
END
