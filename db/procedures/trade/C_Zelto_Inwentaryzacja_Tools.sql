CREATE OR REPLACE PROCEDURE C_Zelto_Inwentaryzacja_Tools(IN p_action VARCHAR(40), IN p_a1 VARCHAR(100),
                                                         IN p_a2 VARCHAR(100), IN p_a3 VARCHAR(100),
                                                         IN p_a4 VARCHAR(100), IN p_magazyn INT, IN p_data DATE,
                                                         IN p_user VARCHAR(38), IN p_filter TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The stock-taking of one warehouse on a date, as a temporary stock-taking
  -- document (kind 39, no number yet: it is numbered when the user turns it
  -- into a normal one) for warehouse p_magazyn dated p_data:
  -- 'Inwentaryzacja.for.Tag': of chosen goods. The goods are the GUIDs the
  --   caller put into its own temporary table tmp_inwentaryzacja_towary
  --   (idntowr); no condition text is taken: p_filter must be empty. One
  --   position per goods of that list that exists and is not deleted.
  -- 'Inwentaryzacja.for.Mag': of the whole warehouse: one position per goods
  --   (not deleted) whose book stock there on p_data is not zero; no list.
  -- Each position: counted quantity 0, the book stock in iloscbylo and
  -- iloscjest (the warehouse's movements of documents that are not
  -- temporary, by the position's receipt date, from the latest opening
  -- balance, kind 51, up to p_data), the purchase price, the goods'
  -- location. The document belongs to the session's person (p_user is not
  -- trusted: the session says who works) and to his user group (without
  -- one, a group he is in, his personal group first), and gets an
  -- activity-log row.
  -- Answers one row MSG: the line the progress window shows ('' when the
  -- list holds none of the goods; for the whole warehouse a line saying it
  -- holds nothing, and no document). Refused (SQLSTATE 45000) inside an
  -- open transaction, without a logged program session, for a warehouse that
  -- does not exist, without the kind's right or after the closing date.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_login VARCHAR(50) DEFAULT '';
  DECLARE v_group VARCHAR(38) DEFAULT '';
  DECLARE v_symbol VARCHAR(50) DEFAULT NULL;
  DECLARE v_opening DATE DEFAULT NULL;
  DECLARE v_guid VARCHAR(38);
  DECLARE v_idn INT;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_no_list INT DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_towar VARCHAR(38);
  DECLARE v_towr_symbol VARCHAR(100);
  DECLARE v_towr_nazwa VARCHAR(250);
  DECLARE v_vat INT;
  DECLARE v_cena DOUBLE;
  DECLARE v_lokalizacja VARCHAR(110);
  DECLARE v_stan DECIMAL(19,4);
  DECLARE v_whole INT DEFAULT 0;
  DECLARE v_what VARCHAR(40) DEFAULT 'Inwentaryzacja wybranych towarów';
  DECLARE goods CURSOR FOR
    SELECT t.GUID, t.symbol, t.nazwa, t.Vat, t.cenazkpnet,
           TRIM(CONCAT(t.lokalizacja1, ' ', t.lokalizacja2, ' ', t.lokalizacja3, ' ', t.lokalizacja4))
      FROM tmp_inwentaryzacja_towary l JOIN @AUTH@.TowrNg t ON t.GUID = l.idntowr
     WHERE t.deleted = 0
     GROUP BY t.GUID
     ORDER BY t.symbol, t.GUID;
  -- The warehouse's goods with their book stock, counted at OPEN (v_opening
  -- is set by then).
  DECLARE stock CURSOR FOR
    SELECT t.GUID, t.symbol, t.nazwa, t.Vat, t.cenazkpnet,
           TRIM(CONCAT(t.lokalizacja1, ' ', t.lokalizacja2, ' ', t.lokalizacja3, ' ', t.lokalizacja4)), s.stan
      FROM (SELECT m.idntowr, SUM(m.ilosc) AS stan
              FROM @AUTH@.oppo_mag m JOIN @AUTH@.oppo p ON p.GUID = m.guid
             WHERE m.magazyn = p_magazyn AND m.tymczasowa = 0 AND p.datawplywu <= p_data
               AND (v_opening IS NULL OR p.datawplywu >= v_opening)
             GROUP BY m.idntowr
            HAVING SUM(m.ilosc) <> 0) s
      JOIN @AUTH@.TowrNg t ON t.GUID = s.idntowr
     WHERE t.deleted = 0
     ORDER BY t.symbol, t.GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF NOT (@@in_transaction = 0) THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  IF IFNULL(p_action, '') = 'Inwentaryzacja.for.Mag' THEN
    SET v_whole = 1, v_what = 'Inwentaryzacja magazynu';
  ELSEIF IFNULL(p_action, '') <> 'Inwentaryzacja.for.Tag' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_Inwentaryzacja_Tools: nieznana operacja.';
  END IF;
  CALL _sys_own_change('Inwentaryzacji nie zakłada się wewnątrz otwartej transakcji.');
  IF IFNULL(p_filter, '') <> '' THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Warunek towarów nie jest przyjmowany jako tekst: podaj towary w tabeli tmp_inwentaryzacja_towary.';
  END IF;
  IF p_data IS NULL OR p_data < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie podano daty inwentaryzacji.';
  END IF;
  SELECT symbol INTO v_symbol FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_magazyn LIMIT 1;
  IF v_symbol IS NULL OR p_magazyn <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego magazynu.';
  END IF;
  IF NOT v_whole THEN
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146 SET v_no_list = 1;
      SELECT COUNT(*) INTO v_count FROM tmp_inwentaryzacja_towary;
    END;
    IF v_no_list THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak listy towarów do inwentaryzacji (tmp_inwentaryzacja_towary).';
    END IF;
    SELECT COUNT(DISTINCT t.GUID) INTO v_count
      FROM tmp_inwentaryzacja_towary l JOIN @AUTH@.TowrNg t ON t.GUID = l.idntowr WHERE t.deleted = 0;
    IF v_count = 0 THEN
      SELECT '' AS MSG;
      LEAVE body;
    END IF;
  END IF;
  CALL _numdok_may_issue(39, p_data, p_data, p_data);

  SET v_person = _sys_session_person();
  SELECT IFNULL(MAX(login), '') INTO v_login FROM @AUTH@._user_accounts WHERE osobaGUID = v_person;
  SELECT IFNULL(MAX(ugrpGUID), '') INTO v_group FROM @AUTH@.osoby WHERE GUID = v_person;
  IF v_group = '' THEN
    -- Without a group of his own the document goes to a group he is in (his
    -- personal one first), so that the register shows it to him.
    SELECT IFNULL(MAX(g.grupaGUID), '') INTO v_group
      FROM (SELECT grupaGUID FROM @AUTH@.grupy_osob WHERE osobaGUID = v_person
             ORDER BY grupaGUID = v_person DESC, grupaGUID LIMIT 1) g;
  END IF;
  SELECT MAX(datawplywu) INTO v_opening FROM @AUTH@.oppo WHERE rodzaj = 51;

  START TRANSACTION;
  SET v_guid = CONCAT('{', UPPER(UUID()), '}');
  INSERT INTO @AUTH@.opng (GUID, rodzaj, zmagazynu, domagazynu, datawystaw, datasprzed, datawplywu, tymczasowa,
                           nrdokfin, nrwewn, idnuser, CreatorGUID, Create_At, ugrpGUID, uwagi, deleted)
    VALUES (v_guid, 39, p_magazyn, 0, p_data, p_data, p_data, 1, '', '', LEFT(v_login, 20), v_person, NOW(), v_group,
            v_what, 0);
  SELECT idn INTO v_idn FROM @AUTH@.opng WHERE GUID = v_guid;
  SET v_count = 0, v_done = 0;
  IF v_whole THEN
    OPEN stock;
  ELSE
    OPEN goods;
  END IF;
  fill: LOOP
    IF v_whole THEN
      FETCH stock INTO v_towar, v_towr_symbol, v_towr_nazwa, v_vat, v_cena, v_lokalizacja, v_stan;
    ELSE
      FETCH goods INTO v_towar, v_towr_symbol, v_towr_nazwa, v_vat, v_cena, v_lokalizacja;
    END IF;
    IF v_done THEN
      LEAVE fill;
    END IF;
    IF NOT v_whole THEN
      SELECT IFNULL(SUM(m.ilosc), 0) INTO v_stan
        FROM @AUTH@.oppo_mag m JOIN @AUTH@.oppo p ON p.GUID = m.guid
       WHERE m.magazyn = p_magazyn AND m.idntowr = v_towar AND m.tymczasowa = 0 AND p.datawplywu <= p_data
         AND (v_opening IS NULL OR p.datawplywu >= v_opening);
    END IF;
    SET v_count = v_count + 1;
    INSERT INTO @AUTH@.oppo (GUID, GUIDNg, idnoper, idnOperfin, Lp, rodzaj, idntowr, towrsymb, towrnazwa, idnvat,
                             ilosc, iloscbylo, iloscjest, cenanet, zmagazynu, tymczasowa, datawystaw, datasprzed,
                             datawplywu, lokalizacja)
      VALUES (CONCAT('{', UPPER(UUID()), '}'), v_guid, v_idn, v_idn, v_count, 39, v_towar, LEFT(v_towr_symbol, 50),
              LEFT(v_towr_nazwa, 250), v_vat, 0, v_stan, v_stan, IFNULL(v_cena, 0), p_magazyn, 1, p_data, p_data,
              p_data, LEFT(v_lokalizacja, 50));
  END LOOP;
  IF v_whole THEN
    CLOSE stock;
  ELSE
    CLOSE goods;
  END IF;
  IF v_count = 0 THEN
    -- Nothing on stock in the whole warehouse: no document.
    ROLLBACK;
    SELECT CONCAT('Magazyn ', v_symbol, ': brak towarów na stanie na dzień ', DATE_FORMAT(p_data, '%Y-%m-%d'),
                  '.') AS MSG;
    LEAVE body;
  END IF;
  UPDATE @AUTH@.opng SET ilepoz = v_count WHERE GUID = v_guid;
  INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, table_link, ip, info)
    VALUES (LEFT(v_login, 20), IFNULL(v_person, ''), 2000, 2, v_guid, 'opng', '',
            CONCAT(v_what, ': magazyn ', v_symbol, ', ', v_count, ' poz.'));
  COMMIT;
  SELECT CONCAT('Magazyn ', v_symbol, ': tymczasowy dokument inwentaryzacji na dzień ', DATE_FORMAT(p_data, '%Y-%m-%d'),
                ', pozycji: ', v_count, '.') AS MSG;
END
