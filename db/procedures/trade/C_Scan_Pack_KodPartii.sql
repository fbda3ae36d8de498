CREATE OR REPLACE PROCEDURE C_Scan_Pack_KodPartii(p_akcja VARCHAR(100), p_guid VARCHAR(38), p_x1 VARCHAR(250),
                                                  p_towr VARCHAR(38), p_kody TEXT, p_x2 VARCHAR(250),
                                                  p_x3 VARCHAR(250), p_x4 VARCHAR(250))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The batch codes of a position ("Kody partii"). With the action
  -- 'SCANER.Get._GUID_dostawy.for.oppo' the comma list p_kody becomes the
  -- document position's list (oppo.nrseryjny; an empty list clears it) and,
  -- when the list holds one code, the position's delivery becomes the
  -- newest delivery position of the same goods with that batch code
  -- (kod_partii) on a document that is not deleted. The position's goods
  -- must be p_towr; its document must be one the session's person sees in
  -- the operations register, with level 4 of its kind's rights key, and not
  -- posted. Answers one row, MSG: '' when done, else what stopped it or the
  -- codes no delivery was found for (the list is stored then all the
  -- same). The order positions' action ('...for.zmpo') has no list column
  -- in this version and says so. The other arguments are not used.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_ng VARCHAR(38);
  DECLARE v_rodzaj INT;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_ksieg INT;
  DECLARE v_tymcz INT;
  DECLARE v_kody VARCHAR(1000);
  DECLARE v_kod VARCHAR(250);
  DECLARE v_rest VARCHAR(1000);
  DECLARE v_brak VARCHAR(1000) DEFAULT '';
  DECLARE v_ile INT DEFAULT 0;
  DECLARE v_dostawa VARCHAR(38) DEFAULT NULL;
  DECLARE v_found INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_akcja = 'SCANER.Get._GUID_dostawy.for.zmpo' THEN
    SELECT 'Kody partii pozycji zamówienia nie są zapisywane w tej wersji programu.' AS MSG;
  ELSEIF p_akcja <> 'SCANER.Get._GUID_dostawy.for.oppo' OR p_akcja IS NULL THEN
    SELECT 'Nieznana akcja zapisu kodów partii.' AS MSG;
  ELSE
    SET v_kody = TRIM(BOTH ',' FROM TRIM(IFNULL(p_kody, '')));
    IF CHAR_LENGTH(v_kody) > 50 THEN
      SELECT 'Lista kodów partii jest za długa (najwyżej 50 znaków).' AS MSG;
    ELSE
      IF @@in_transaction OR NOT @@autocommit THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kodów partii nie można zapisać wewnątrz otwartej transakcji.';
      END IF;
      START TRANSACTION;
      SELECT 1, P.GUIDNg, N.rodzaj, N.ugrpGUID, N.zaksiegowana, N.tymczasowa
        INTO v_found, v_ng, v_rodzaj, v_ugrp, v_ksieg, v_tymcz
        FROM @AUTH@.oppo P JOIN @AUTH@.opng N ON N.GUID = P.GUIDNg
       WHERE P.GUID = p_guid AND P.IdnTowr = p_towr ORDER BY P.idn LIMIT 1 FOR UPDATE;
      IF v_found = 0 OR v_tymcz >= 2 OR _opng_rejestr_widzi(v_person, v_ugrp) = 0 THEN
        SELECT 'Nie znaleziono pozycji dokumentu.' AS MSG;
      ELSEIF _sys_logon_level(v_person, _opng_rodzaj_klucz(v_rodzaj)) < 4 THEN
        SELECT CONCAT('Brak uprawnienia do zmiany dokumentu ("', _opng_rodzaj_klucz(v_rodzaj), '").') AS MSG;
      ELSEIF v_ksieg <> 0 THEN
        SELECT 'Dokument jest zaksięgowany: jego kodów partii nie można zmienić.' AS MSG;
      ELSE
        SET v_rest = v_kody;
        WHILE v_rest <> '' DO
          SET v_kod = TRIM(SUBSTRING_INDEX(v_rest, ',', 1));
          SET v_rest = IF(LOCATE(',', v_rest) > 0, SUBSTRING(v_rest, LOCATE(',', v_rest) + 1), '');
          IF v_kod <> '' THEN
            SET v_ile = v_ile + 1;
            SET v_dostawa = NULL;
            SELECT D.GUID INTO v_dostawa
              FROM @AUTH@.oppo D JOIN @AUTH@.opng DN ON DN.GUID = D.GUIDNg
             WHERE D.IdnTowr = p_towr AND D.kod_partii = v_kod AND D.GUID <> p_guid AND D.ilosc > 0
               AND DN.deleted = 0
             ORDER BY DN.datawystaw DESC, D.idn DESC LIMIT 1;
            IF v_dostawa IS NULL THEN
              SET v_brak = CONCAT(v_brak, IF(v_brak = '', '', ', '), v_kod);
            END IF;
          END IF;
        END WHILE;
        UPDATE @AUTH@.oppo SET nrseryjny = v_kody,
                        Guid_Dostawy = IF(v_ile = 1 AND v_dostawa IS NOT NULL, v_dostawa, Guid_Dostawy)
         WHERE GUID = p_guid;
        SELECT IF(v_brak = '', '', LEFT(CONCAT('Nie znaleziono dostaw partii: ', v_brak), 250)) AS MSG;
      END IF;
      COMMIT;
    END IF;
  END IF;
END
