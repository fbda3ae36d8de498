CREATE OR REPLACE PROCEDURE _opng_kp_przy_zapisie(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The KP a sale's save makes (opng_kp_przy_zapisie asked for it in this
  -- session): called by both save roads right after they gave the sale its
  -- financial number, inside the save's transaction, so the sale, its KP
  -- and their pair are written whole or not at all. The KP pays what the
  -- sale leaves to pay, at the desk of the request, dated the sale's issue
  -- date, numbered by its desk's series (_kasabank_numeruj), and is paired
  -- with the sale by the settlement routine (its rights and locks). The
  -- documents' triggers judge the KP as any station's: the desk's right,
  -- its open report, the closed periods. The request is used once. A sale
  -- paid in full already gets none; a document that is no sale paid in
  -- cash in złoty refuses the save (the station asked for a receipt it
  -- cannot have). Writes no result set.
  -- Internal: called by the save routines only (not granted).
body: BEGIN
  DECLARE v_kasa, v_rodzaj, v_grupa, v_cwn, v_rozr, v_waluta, v_tymcz, v_forma INT DEFAULT NULL;
  DECLARE v_ckwota, v_crozl, v_rem DECIMAL(19,4) DEFAULT 0;
  DECLARE v_kontr, v_platnik VARCHAR(38) DEFAULT '';
  DECLARE v_nazwa VARCHAR(255) DEFAULT '';
  DECLARE v_symbol VARCHAR(100) DEFAULT '';
  DECLARE v_numer VARCHAR(100) DEFAULT '';
  DECLARE v_wystaw DATE DEFAULT NULL;
  DECLARE v_kp VARCHAR(38);
  DECLARE v_nr INT DEFAULT 0;
  DECLARE v_text VARCHAR(100) DEFAULT '';
  -- Only this session writes its requests: a plain read sees them, and no
  -- gap of the table is locked.
  SELECT nrkasy INTO v_kasa FROM @AUTH@._opng_kp_zlecenia
   WHERE connection_id = CONNECTION_ID() AND GUID = p_guid;
  IF v_kasa IS NULL THEN
    LEAVE body;
  END IF;
  DELETE FROM @AUTH@._opng_kp_zlecenia WHERE connection_id = CONNECTION_ID() AND GUID = p_guid;
  -- The sale's row alone is locked (its kind's and payment form's rows are
  -- only read: other saves hold them shared).
  SELECT O.rodzaj, O.sposobplatn, O.CWN, O.rozrachunek, O.waluta_rozliczen, O.tymczasowa,
         O.CKwota, O.CRozliczone, O.kontrGUID, IFNULL(NULLIF(O.platnikGUID, ''), O.kontrGUID), O.KontrNazwa,
         O.kontrsymbol, O.datawystaw, O.nrdokfin
    INTO v_rodzaj, v_forma, v_cwn, v_rozr, v_waluta, v_tymcz, v_ckwota, v_crozl, v_kontr, v_platnik,
         v_nazwa, v_symbol, v_wystaw, v_numer
    FROM @AUTH@.opng O
   WHERE O.GUID = p_guid AND O.deleted = 0 LIMIT 1 FOR UPDATE;
  SELECT MAX(D.grupa) INTO v_grupa FROM @AUTH@.operdoc D WHERE D.rodzaj = v_rodzaj;
  SELECT IFNULL(MAX(P.rodzaj), 1) INTO v_forma FROM @AUTH@.platnosc P WHERE P.idn = v_forma;
  IF v_rodzaj IS NULL OR v_grupa NOT IN (0, 3) OR v_tymcz <> 0 OR v_rozr <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Dokument KP powstaje przy zapisie tylko do sprzedaży (nie szkicu), która podlega rozrachunkom: dokumentu nie zapisano.';
  END IF;
  IF v_forma <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Dokument KP powstaje przy zapisie tylko do sprzedaży płatnej gotówką: dokumentu nie zapisano.';
  END IF;
  IF IFNULL(v_waluta, 0) <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Dokument KP powstaje przy zapisie tylko do sprzedaży rozliczanej w złotych: dokumentu nie zapisano.';
  END IF;
  SET v_rem = IF(v_cwn, v_ckwota, -v_ckwota) - v_crozl;
  IF v_rem <= 0 THEN
    LEAVE body;
  END IF;
  SET v_kp = CONCAT('{', UPPER(UUID()), '}');
  INSERT INTO @AUTH@.opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono, kurs, kurs_rozliczen,
                           kontofk, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, opis, uwagi, rozrachunek,
                           tymczasowa, pozycjawyciagu, podpozycja, dzial, waluta_rozliczen)
    VALUES (v_kp, 20, 6, v_kasa, '', v_wystaw, v_rem, 1, 1, '', v_platnik, v_platnik, IFNULL(v_nazwa, ''),
            IFNULL(v_symbol, ''), LEFT(CONCAT('Zapłata za ', TRIM(v_numer)), 50), '', 1, 0, 0, 1, 1, 0);
  CALL _kasabank_numeruj(v_kp, v_nr, v_text);
  CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', v_kp, p_guid, '', '', 'BEZ.ODPOWIEDZI');
END
