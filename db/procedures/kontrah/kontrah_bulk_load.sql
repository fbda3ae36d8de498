CREATE OR REPLACE PROCEDURE kontrah_bulk_load()
  MODIFIES SQL DATA
  -- Moves the rows of the session's bulk tables (made by
  -- kontrah_bulk_prepare: counterparties, their branches, bank accounts,
  -- contacts and attachments) into the tables, every column but those the
  -- server fills (the key number, the time of the insert). The rows' triggers leave the kept lists
  -- (kontrah_listy), the search rows (kontrah_szukaj), the counterparties'
  -- main addresses and the persons' e-mail lists alone meanwhile: the
  -- addresses are read for all the counterparties in one statement before
  -- their rows go in, the lists and search rows made once afterwards for
  -- every counterparty and person the rows name, in a few statements over
  -- all of them, instead of one write per row. The
  -- deferral is the session's last number of @AUTH@.kontrah_bulk_seq being
  -- odd, drawn only here and made even again before the lists are made,
  -- also when an error or a kill ends the call (a kill of that step itself
  -- is retried). The call is whole or absent: its own transaction, or a
  -- savepoint of the caller's (also an XA branch); on any error it is
  -- rolled back and the error passed on. The kept row of each counterparty
  -- is locked before its rows are read, and the rows are read as committed
  -- last, as _kontrah_listy_refresh does, so a station adding rows beside
  -- the load is waited for and counted. The bulk tables go after the load.
BEGIN
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_stage INT DEFAULT 0;
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_n BIGINT DEFAULT 0;
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_c1, v_c2, v_c3, v_c4, v_c5, v_s1 MEDIUMTEXT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    BEGIN
      -- Each step is repeated until no kill cut it: a kill of one of these
      -- statements skips only that statement.
      DECLARE v_cut INT DEFAULT 0;
      DECLARE CONTINUE HANDLER FOR 1317 SET v_cut = 1;
      deferral: LOOP
        IF IFNULL(LASTVAL(@AUTH@.kontrah_bulk_seq) % 2, 0) = 0 THEN
          LEAVE deferral;
        END IF;
        DO NEXTVAL(@AUTH@.kontrah_bulk_seq);
      END LOOP;
      back: LOOP
        SET v_cut = 0;
        IF v_own THEN
          ROLLBACK;
        ELSEIF v_stage > 0 THEN
          ROLLBACK TO SAVEPOINT kontrah_bulk;
        END IF;
        IF v_cut = 0 THEN
          LEAVE back;
        END IF;
      END LOOP;
      SET SESSION group_concat_max_len = v_len;
    END;
    RESIGNAL;
  END;

  -- The columns each table takes from its bulk table, read before the
  -- transaction, one table by name at a time.
  SET SESSION group_concat_max_len = 1048576;
  -- A counterparty's main address is the one read before its row goes in
  -- (kontrah_bulk_adresy), whatever the bulk row holds.
  SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY ORDINAL_POSITION),
         GROUP_CONCAT(IF(COLUMN_NAME = 'AdresGlowny', 'IFNULL(A.a, \'\')', CONCAT('B.`', REPLACE(COLUMN_NAME, '`', '``'), '`'))
                      ORDER BY ORDINAL_POSITION)
    INTO v_c1, v_s1
    FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah' AND EXTRA NOT LIKE '%auto_increment%' AND IS_GENERATED = 'NEVER'
     AND IFNULL(COLUMN_DEFAULT, '') NOT LIKE 'current\\_timestamp%';
  SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY ORDINAL_POSITION) INTO v_c2
    FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah_branze' AND EXTRA NOT LIKE '%auto_increment%' AND IS_GENERATED = 'NEVER'
     AND IFNULL(COLUMN_DEFAULT, '') NOT LIKE 'current\\_timestamp%';
  SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY ORDINAL_POSITION) INTO v_c3
    FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'rachbankowe' AND EXTRA NOT LIKE '%auto_increment%' AND IS_GENERATED = 'NEVER'
     AND IFNULL(COLUMN_DEFAULT, '') NOT LIKE 'current\\_timestamp%';
  SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY ORDINAL_POSITION) INTO v_c4
    FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontakty' AND EXTRA NOT LIKE '%auto_increment%' AND IS_GENERATED = 'NEVER'
     AND IFNULL(COLUMN_DEFAULT, '') NOT LIKE 'current\\_timestamp%';
  SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY ORDINAL_POSITION) INTO v_c5
    FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'dokumenty' AND EXTRA NOT LIKE '%auto_increment%' AND IS_GENERATED = 'NEVER'
     AND IFNULL(COLUMN_DEFAULT, '') NOT LIKE 'current\\_timestamp%';

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT kontrah_bulk;
  END IF;
  SET v_stage = 1;

  -- The counterparties the rows name (szukaj: 2 loaded now, 1 named by a
  -- contact with an address (3 once found there), 0 by other rows only). The procedure's own
  -- tables live in the logon schema, where no session can make one of
  -- their name; they are InnoDB tables, since a memory table stops at the
  -- session's own max_heap_table_size (16 MB by default: 500 000 keys).
  CREATE OR REPLACE TEMPORARY TABLE @AUTH@.kontrah_bulk_klucze (
    g VARCHAR(38) NOT NULL PRIMARY KEY, szukaj TINYINT NOT NULL DEFAULT 0
  ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
  INSERT IGNORE INTO @AUTH@.kontrah_bulk_klucze (g, szukaj) SELECT GUID, 2 FROM kontrah_bulk WHERE GUID <> '';
  -- The other tables' keys not there yet, each once: a key already there
  -- costs an insert refused (a key of the counterparties loaded, as most
  -- are) many times more than a look-up of it. A contact's key is 1 when
  -- any of its contacts has an address.
  INSERT INTO @AUTH@.kontrah_bulk_klucze (g, szukaj)
    SELECT X.g, X.s FROM (SELECT kontrGUID g, MAX(adres <> '') s FROM kontakty_bulk WHERE kontrGUID <> '' GROUP BY kontrGUID) X
     WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.kontrah_bulk_klucze G WHERE G.g = X.g);
  INSERT INTO @AUTH@.kontrah_bulk_klucze (g)
    SELECT X.g FROM (SELECT DISTINCT kontrGUID g FROM kontrah_branze_bulk WHERE kontrGUID <> '') X
     WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.kontrah_bulk_klucze G WHERE G.g = X.g);
  INSERT INTO @AUTH@.kontrah_bulk_klucze (g)
    SELECT X.g FROM (SELECT DISTINCT kontrGUID g FROM rachbankowe_bulk WHERE kontrGUID <> '') X
     WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.kontrah_bulk_klucze G WHERE G.g = X.g);
  INSERT INTO @AUTH@.kontrah_bulk_klucze (g)
    SELECT X.g FROM (SELECT DISTINCT Klucz g FROM dokumenty_bulk WHERE Klucz <> '' AND Tabela = 'kontrah') X
     WHERE NOT EXISTS (SELECT 1 FROM @AUTH@.kontrah_bulk_klucze G WHERE G.g = X.g);

  -- The main addresses of the counterparties loaded, as kontrah_geo_bi
  -- reads each (which it leaves to this call meanwhile): only a key that
  -- address rows name has any; both reads lock, the marks of the keys too
  -- (and the gaps where a key has none), so a session storing a key's first
  -- address row beside the load is waited for, or waits for the load and
  -- then gives the counterparty its address. The bulk rows are read first
  -- (they have no index).
  CREATE OR REPLACE TEMPORARY TABLE @AUTH@.kontrah_bulk_adresy (
    g VARCHAR(38) NOT NULL PRIMARY KEY, a VARCHAR(500) NOT NULL
  ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
  INSERT INTO @AUTH@.kontrah_bulk_adresy (g, a)
    SELECT STRAIGHT_JOIN B.GUID, IFNULL(SUBSTRING(MAX(CONCAT(l.AdrTyp LIKE '%;F;%', l.Adres)), 2), '')
      FROM kontrah_bulk B JOIN @AUTH@.kontrah_geo_klucze M ON M.GUID = B.GUID
      LEFT JOIN @AUTH@.geo_kelt_adr_link l ON l.objGUID = B.GUID AND l.objTable = 'kontrah'
     GROUP BY B.GUID LOCK IN SHARE MODE;

  -- The persons the e-mail contacts name (whose kept lists, osoby.maile,
  -- the contacts change), locked before the contacts go in, as
  -- _osoby_maile_lock locks each: an empty GUID only when a person has it.
  CREATE OR REPLACE TEMPORARY TABLE @AUTH@.kontrah_bulk_osoby (
    g VARCHAR(38) NOT NULL PRIMARY KEY, m VARCHAR(250) NULL
  ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
  INSERT INTO @AUTH@.kontrah_bulk_osoby (g) SELECT DISTINCT osobaGUID FROM kontakty_bulk WHERE typ_medium = 3;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.osoby_maile WHERE GUID = '') THEN
    DELETE FROM @AUTH@.kontrah_bulk_osoby WHERE g = '';
  END IF;
  SELECT STRAIGHT_JOIN COUNT(*) INTO v_n FROM @AUTH@.kontrah_bulk_osoby P JOIN @AUTH@.osoby_maile O ON O.GUID = P.g
     FOR UPDATE;

  -- The rows go in with the per-row work deferred (see above).
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.kontrah_bulk_seq);
  UNTIL v_n % 2 = 1 END REPEAT;
  SET v_stage = 2;
  WHILE v_i < 5 DO
    SET v_i = v_i + 1;
    EXECUTE IMMEDIATE CONCAT('INSERT INTO @AUTH@.', ELT(v_i, 'kontrah', 'kontrah_branze', 'rachbankowe', 'kontakty', 'dokumenty'),
                             ' (', ELT(v_i, v_c1, v_c2, v_c3, v_c4, v_c5), ') SELECT ', ELT(v_i, v_s1, v_c2, v_c3, v_c4, v_c5),
                             ' FROM ', ELT(v_i, 'kontrah_bulk B LEFT JOIN @AUTH@.kontrah_bulk_adresy A ON A.g = B.GUID',
                                           'kontrah_branze_bulk', 'rachbankowe_bulk', 'kontakty_bulk', 'dokumenty_bulk'));
  END WHILE;
  REPEAT
    SET v_n = NEXTVAL(@AUTH@.kontrah_bulk_seq);
  UNTIL v_n % 2 = 0 END REPEAT;
  SET v_stage = 1;

  -- The persons that named a loaded counterparty's GUID before it existed
  -- take its symbol, as kontrah_listy_szukaj_ai gives it to them.
  UPDATE kontrah_bulk B STRAIGHT_JOIN @AUTH@.osoby_kontr_symbol O ON O.kontrGUID = B.GUID
     SET O.kontr_symbol = B.symbol, O.aLocaltime = O.aLocaltime
   WHERE NOT (BINARY O.kontr_symbol <=> BINARY B.symbol);

  -- The persons' lists, as _osoby_maile_refresh makes each (a list that
  -- stands as it was is not written).
  UPDATE @AUTH@.kontrah_bulk_osoby P
     SET P.m = (SELECT LEFT(GROUP_CONCAT(k.adres ORDER BY k.idn LIMIT 251), 250) FROM @AUTH@.kontakty_maile k
                 WHERE k.typ_medium = 3 AND k.osobaGUID = P.g LOCK IN SHARE MODE);
  UPDATE @AUTH@.kontrah_bulk_osoby P STRAIGHT_JOIN @AUTH@.osoby_maile O ON O.GUID = P.g
     SET O.maile = P.m, O.aLocaltime = O.aLocaltime
   WHERE NOT (BINARY O.maile <=> BINARY P.m);

  -- The kept lists, as _kontrah_listy_refresh makes each: every named
  -- counterparty has its kept row, locked first (the upsert locks the rows
  -- that were there too); then each list from its rows (one locking read
  -- of each table: the rows the load wrote are locked only once), and all
  -- four written in one statement (an upsert of rows all there: an update
  -- joining them would first copy every new row into a work table).
  INSERT INTO @AUTH@.kontrah_listy (KontrGUID) SELECT g FROM @AUTH@.kontrah_bulk_klucze
    ON DUPLICATE KEY UPDATE KontrGUID = KontrGUID;
  -- So are the search rows of the keys whose search rows are made below
  -- from the same read of the contacts.
  SELECT STRAIGHT_JOIN COUNT(*) INTO v_n FROM @AUTH@.kontrah_bulk_klucze G JOIN @AUTH@.kontrah_szukaj S ON S.GUID = G.g
   WHERE G.szukaj > 0 FOR UPDATE;
  CREATE OR REPLACE TEMPORARY TABLE @AUTH@.kontrah_bulk_listy (
    lista TINYINT NOT NULL, g VARCHAR(38) NOT NULL, t MEDIUMTEXT NULL, n BIGINT NOT NULL DEFAULT 0, a MEDIUMTEXT NULL,
    PRIMARY KEY (lista, g)
  ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
  INSERT INTO @AUTH@.kontrah_bulk_listy (lista, g, t, n)
    SELECT 1, G.g, LEFT(GROUP_CONCAT(KB.treenode ORDER BY KB.idn), 250), MAX(KB.idn)
      FROM @AUTH@.kontrah_bulk_klucze G JOIN @AUTH@.kontrah_branze KB ON KB.kontrGUID = G.g
     GROUP BY G.g LOCK IN SHARE MODE;
  INSERT INTO @AUTH@.kontrah_bulk_listy (lista, g, t, n)
    SELECT 2, G.g, LEFT(GROUP_CONCAT(rb.NrRachunku ORDER BY rb.idn), 250), MAX(rb.idn)
      FROM @AUTH@.kontrah_bulk_klucze G JOIN @AUTH@.rachbankowe rb ON rb.kontrGUID = G.g
     GROUP BY G.g LOCK IN SHARE MODE;
  INSERT INTO @AUTH@.kontrah_bulk_listy (lista, g, t, n)
    SELECT 3, G.g, NULL, COUNT(*)
      FROM @AUTH@.kontrah_bulk_klucze G JOIN @AUTH@.dokumenty D ON D.Klucz = G.g AND D.Tabela = 'kontrah'
     GROUP BY G.g LOCK IN SHARE MODE;
  -- The contacts once for both the e-invoice addresses and all the
  -- addresses of the search rows (a).
  INSERT INTO @AUTH@.kontrah_bulk_listy (lista, g, t, n, a)
    SELECT 4, G.g,
           GROUP_CONCAT(IF(KT.typ_medium = 3 AND KT.nieaktywny = 0 AND KT.opis LIKE 'e%faktur%' AND KT.adres LIKE '%@%',
                           KT.adres, NULL) ORDER BY KT.idn),
           IFNULL(MAX(IF(KT.typ_medium = 3 AND KT.nieaktywny = 0 AND KT.opis LIKE 'e%faktur%' AND KT.adres LIKE '%@%',
                         KT.idn, NULL)), 0),
           GROUP_CONCAT(KT.adres SEPARATOR ' ')
      FROM @AUTH@.kontrah_bulk_klucze G JOIN @AUTH@.kontakty KT ON KT.kontrGUID = G.g
     WHERE KT.adres <> ''
     GROUP BY G.g LOCK IN SHARE MODE;
  INSERT INTO @AUTH@.kontrah_listy (KontrGUID, branze, branze_idn, konta_bankowe, konta_idn, ile_doc, mail_efaktura,
                                    kontakty_idn)
  SELECT G.g, B.t, IFNULL(B.n, 0), R.t, IFNULL(R.n, 0), IFNULL(D.n, 0), M.t, IFNULL(M.n, 0)
    FROM @AUTH@.kontrah_bulk_klucze G
    LEFT JOIN @AUTH@.kontrah_bulk_listy B ON B.lista = 1 AND B.g = G.g
    LEFT JOIN @AUTH@.kontrah_bulk_listy R ON R.lista = 2 AND R.g = G.g
    LEFT JOIN @AUTH@.kontrah_bulk_listy D ON D.lista = 3 AND D.g = G.g
    LEFT JOIN @AUTH@.kontrah_bulk_listy M ON M.lista = 4 AND M.g = G.g
  ON DUPLICATE KEY UPDATE branze = VALUES(branze), branze_idn = VALUES(branze_idn), konta_bankowe = VALUES(konta_bankowe),
                          konta_idn = VALUES(konta_idn), ile_doc = VALUES(ile_doc), mail_efaktura = VALUES(mail_efaktura),
                          kontakty_idn = VALUES(kontakty_idn);

  -- The search rows, as _kontrah_szukaj_refresh makes each, for the
  -- counterparties loaded and those given a contact with an address: made
  -- from the counterparty and all its addresses; a key without its
  -- counterparty keeps no search row and is marked while contacts with an
  -- address name it (their search rows were locked before the contacts
  -- were read).
  -- A key named only by contacts: whether its counterparty is there (3).
  UPDATE @AUTH@.kontrah_bulk_klucze G SET G.szukaj = 3
   WHERE G.szukaj = 1 AND EXISTS (SELECT 1 FROM @AUTH@.kontrah K WHERE K.GUID = G.g LOCK IN SHARE MODE);
  -- A counterparty loaded now is read from its bulk row, which it holds as
  -- written (only its main address and change time were filled in): read
  -- in one pass, where its row in the table, written long before, has left
  -- the server's memory at a load's size.
  INSERT INTO @AUTH@.kontrah_szukaj (GUID, symbol, deleted, ugrpGUID, tekst)
  SELECT STRAIGHT_JOIN B.GUID, B.symbol, B.deleted, B.ugrpGUID,
         CONCAT_WS(' ', B.symbol, B.nazwa, B.NazwaMiasta, B.ulica, B.nip, REPLACE(REPLACE(B.nip, '-', ''), ' ', ''), C.a)
    FROM kontrah_bulk B JOIN @AUTH@.kontrah_bulk_klucze G ON G.g = B.GUID
    LEFT JOIN @AUTH@.kontrah_bulk_listy C ON C.lista = 4 AND C.g = G.g
   WHERE G.szukaj = 2
  ON DUPLICATE KEY UPDATE symbol = VALUES(symbol), deleted = VALUES(deleted), ugrpGUID = VALUES(ugrpGUID),
                          tekst = VALUES(tekst);
  INSERT INTO @AUTH@.kontrah_szukaj (GUID, symbol, deleted, ugrpGUID, tekst)
  SELECT STRAIGHT_JOIN K.GUID, K.symbol, K.deleted, K.ugrpGUID,
         CONCAT_WS(' ', K.symbol, K.nazwa, K.NazwaMiasta, K.ulica, K.nip, REPLACE(REPLACE(K.nip, '-', ''), ' ', ''), C.a)
    FROM @AUTH@.kontrah_bulk_klucze G JOIN @AUTH@.kontrah K ON K.GUID = G.g
    LEFT JOIN @AUTH@.kontrah_bulk_listy C ON C.lista = 4 AND C.g = G.g
   WHERE G.szukaj = 3
  ON DUPLICATE KEY UPDATE symbol = VALUES(symbol), deleted = VALUES(deleted), ugrpGUID = VALUES(ugrpGUID),
                          tekst = VALUES(tekst);
  DELETE M FROM @AUTH@.kontrah_szukaj_kontakty M JOIN @AUTH@.kontrah_bulk_klucze G ON G.g = M.GUID AND G.szukaj > 1;
  DELETE S FROM @AUTH@.kontrah_szukaj S JOIN @AUTH@.kontrah_bulk_klucze G ON G.g = S.GUID AND G.szukaj = 1;
  INSERT IGNORE INTO @AUTH@.kontrah_szukaj_kontakty (GUID)
    SELECT G.g FROM @AUTH@.kontrah_bulk_klucze G WHERE G.szukaj = 1;

  SET SESSION group_concat_max_len = v_len;
  DROP TEMPORARY TABLE IF EXISTS @AUTH@.kontrah_bulk_klucze, @AUTH@.kontrah_bulk_listy, @AUTH@.kontrah_bulk_adresy,
                                 @AUTH@.kontrah_bulk_osoby;
  DROP TEMPORARY TABLE IF EXISTS kontrah_bulk, kontrah_branze_bulk, rachbankowe_bulk, kontakty_bulk, dokumenty_bulk;
  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT kontrah_bulk;
  END IF;
END
