CREATE OR REPLACE PROCEDURE zelto_korekty_do_zwr_tools_Tools(IN p_action VARCHAR(60), IN p_guid VARCHAR(38),
                                                             IN p3 VARCHAR(255), IN p4 VARCHAR(255),
                                                             IN p5 VARCHAR(255), IN p_powod VARCHAR(255),
                                                             IN p_uwagi TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'NG.CREATE.for.1.ZWR': the corrections that give back to the customer
  -- what the return document p_guid (kind 70, "MG ZW") took back. Each goods
  -- of the return, less what corrections made for this return gave back
  -- already, is taken from the customer's sales documents (sales kinds that
  -- have a correction kind, not drafts, issued not later than the return,
  -- seen by the session's person), the latest first, at most what each
  -- position still holds after the corrections saved before. One correction
  -- per sales document, each made and saved on its own (_zelto_kor_zwr_doc)
  -- with the reason p_powod and the remarks p_uwagi; its positions name the
  -- return. One row: `ile` (corrections made) and `info` (what was made and
  -- what no sales document held). Refused for a return the person does not
  -- see, one given back whole already, and when no sales document holds its
  -- goods; two stations never work on one return at once.
  -- Refused without a program session and inside an open transaction.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_nr VARCHAR(60);
  DECLARE v_date DATE;
  DECLARE v_lock VARCHAR(64);
  DECLARE v_claimed INT DEFAULT 0;
  DECLARE v_pos, v_inv, v_goods, v_new VARCHAR(38);
  DECLARE v_left, v_need, v_take DOUBLE DEFAULT 0;
  DECLARE v_count, v_mag INT DEFAULT 0;
  DECLARE v_info TEXT DEFAULT '';
  DECLARE v_done INT DEFAULT 0;
  DECLARE c_pos CURSOR FOR
    SELECT c.pos, c.inv, c.goods, c.zostalo FROM _zkz_cand c ORDER BY c.ord;
  DECLARE c_inv CURSOR FOR
    SELECT a.inv FROM _zkz_alloc a GROUP BY a.inv ORDER BY MIN(a.ord);
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_lock IS NOT NULL THEN
      CALL _road_release(v_lock);
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _zkz_need, _zkz_cand, _zkz_alloc, _zkz_doc;
    RESIGNAL;
  END;
  IF IFNULL(p_action, '') <> 'NG.CREATE.for.1.ZWR' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_korekty_do_zwr_tools_Tools: nieznana akcja.';
  END IF;
  CALL _sys_own_change('Korekt nie tworzy się wewnątrz otwartej transakcji.');
  SET v_person = _sys_session_person();
  IF p_guid IS NULL OR p_guid NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator dokumentu zwrotu.';
  END IF;
  SELECT kontrGUID, IF(nrdokmag <> '', nrdokmag, nrdokfin), datawystaw, domagazynu INTO v_kontr, v_nr, v_date, v_mag
    FROM @AUTH@.opng
   WHERE GUID = p_guid AND deleted = 0 AND rodzaj = 70 AND tymczasowa = 0
     AND _opng_rejestr_widzi(v_person, ugrpGUID) = 1 LIMIT 1;
  IF v_nr IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu zwrotu (MG ZW) albo nie masz do niego dostępu.';
  END IF;
  IF IFNULL(v_kontr, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument zwrotu nie ma kontrahenta.';
  END IF;
  -- Claimed for this connection on every node of a cluster (_road_claim).
  SET v_lock = CONCAT('zelto_kor_zwr.', p_guid);
  CALL _road_claim(v_lock, 20, 600, v_claimed);
  IF NOT v_claimed THEN
    SET v_lock = NULL;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Korekta do tego zwrotu jest właśnie tworzona na innym stanowisku.';
  END IF;
  IF v_date IS NULL THEN
    SET v_date = DATE(_sys_now());
  END IF;

  -- What the return still has to give back, by goods.
  DROP TEMPORARY TABLE IF EXISTS _zkz_need, _zkz_cand, _zkz_alloc, _zkz_doc;
  CREATE TEMPORARY TABLE _zkz_need (goods VARCHAR(38) NOT NULL PRIMARY KEY, symbol VARCHAR(100) NOT NULL DEFAULT '',
                                    ilosc DOUBLE NOT NULL DEFAULT 0) ENGINE=MEMORY;
  INSERT INTO _zkz_need (goods, symbol, ilosc)
    SELECT p.IdnTowr, LEFT(MAX(p.towrsymb), 100), SUM(ABS(p.ilosc))
      FROM @AUTH@.oppo p WHERE p.GUIDNg = p_guid AND p.deleted = 0 AND p.usluga = 0 AND p.IdnTowr <> ''
     GROUP BY p.IdnTowr;
  UPDATE _zkz_need n
    JOIN (SELECT k.IdnTowr AS goods, -SUM(k.ilosc) AS q
            FROM @AUTH@.oppo k JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
           WHERE k.GUID_orig = p_guid AND k.deleted = 0 AND kn.deleted = 0 AND kn.GUID <> p_guid
           GROUP BY k.IdnTowr) d ON d.goods = n.goods
     SET n.ilosc = ROUND(n.ilosc - d.q, 4);
  DELETE FROM _zkz_need WHERE ilosc <= 0.00005;
  IF NOT EXISTS (SELECT 1 FROM _zkz_need) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ten zwrot został już w całości skorygowany.';
  END IF;

  -- The customer's sales positions of those goods, the latest document
  -- first, with what each still holds.
  CREATE TEMPORARY TABLE _zkz_cand (ord INT NOT NULL AUTO_INCREMENT PRIMARY KEY, pos VARCHAR(38) NOT NULL,
                                    inv VARCHAR(38) NOT NULL, goods VARCHAR(38) NOT NULL,
                                    zostalo DOUBLE NOT NULL) ENGINE=MEMORY;
  INSERT INTO _zkz_cand (pos, inv, goods, zostalo)
    SELECT o.GUID, o.GUIDNg, o.IdnTowr, ROUND(o.ilosc + IFNULL((SELECT SUM(k.ilosc) FROM @AUTH@.oppo k
                                                                 JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                                                                WHERE k.GUIDKorPO = o.GUID AND k.deleted = 0
                                                                  AND kn.deleted = 0
                                                                  AND kn.rodzaj NOT IN (64, 65, 66, 70)), 0), 4)
      FROM @AUTH@.opng n
      JOIN @AUTH@._opng_kinds r ON r.rodzaj = n.rodzaj AND r.grupa = 0 AND r.klasa = 0 AND r.rodzaj_korekty >= 0
                                 AND r.valid = 1
      JOIN @AUTH@.oppo o ON o.GUIDNg = n.GUID AND o.deleted = 0 AND o.usluga = 0
     WHERE n.kontrGUID = v_kontr AND n.deleted = 0 AND n.tymczasowa = 0 AND n.datawystaw <= v_date
       AND _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1
       AND o.IdnTowr IN (SELECT goods FROM _zkz_need)
     ORDER BY n.datawystaw DESC, n.idn DESC, o.lp, o.idn;
  CREATE TEMPORARY TABLE _zkz_alloc (pos VARCHAR(38) NOT NULL PRIMARY KEY, inv VARCHAR(38) NOT NULL,
                                     ord INT NOT NULL, ilosc DOUBLE NOT NULL) ENGINE=MEMORY;
  SET v_done = 0;
  OPEN c_pos;
  cand: LOOP
    FETCH c_pos INTO v_pos, v_inv, v_goods, v_left;
    IF v_done THEN
      LEAVE cand;
    END IF;
    SELECT ilosc INTO v_need FROM _zkz_need WHERE goods = v_goods;
    SET v_take = ROUND(LEAST(v_need, v_left), 4);
    IF v_take > 0 THEN
      INSERT INTO _zkz_alloc (pos, inv, ord, ilosc)
        SELECT v_pos, v_inv, c.ord, v_take FROM _zkz_cand c WHERE c.pos = v_pos;
      UPDATE _zkz_need SET ilosc = ROUND(ilosc - v_take, 4) WHERE goods = v_goods;
    END IF;
  END LOOP;
  CLOSE c_pos;
  IF NOT EXISTS (SELECT 1 FROM _zkz_alloc) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Kontrahent nie ma dokumentów sprzedaży z towarami tego zwrotu (albo zostały już skorygowane): korekty nie utworzono.';
  END IF;

  -- One correction per sales document; each stands on its own once saved.
  CREATE TEMPORARY TABLE _zkz_doc (pos VARCHAR(38) NOT NULL PRIMARY KEY, ilosc DOUBLE NULL, vat INT NULL) ENGINE=MEMORY;
  SET v_done = 0;
  OPEN c_inv;
  docs: LOOP
    FETCH c_inv INTO v_inv;
    IF v_done THEN
      LEAVE docs;
    END IF;
    DELETE FROM _zkz_doc;
    INSERT INTO _zkz_doc (pos, ilosc) SELECT pos, ilosc FROM _zkz_alloc WHERE inv = v_inv;
    SET v_new = CONCAT('{', UPPER(UUID()), '}');
    CALL _zelto_kor_zwr_doc(v_new, v_inv, p_guid, v_mag, p_powod, p_uwagi);
    -- A "no data" the correction's own statements met is not this list's end.
    SET v_done = 0;
    SET v_count = v_count + 1;
    SET v_info = CONCAT(v_info, 'Utworzono korektę ',
                        (SELECT IF(nrdokfin <> '', nrdokfin, nrdokmag) FROM @AUTH@.opng WHERE GUID = v_new),
                        ' do dokumentu ', (SELECT IF(nrdokfin <> '', nrdokfin, nrdokmag) FROM @AUTH@.opng WHERE GUID = v_inv),
                        '.\n');
  END LOOP;
  CLOSE c_inv;
  IF EXISTS (SELECT 1 FROM _zkz_need WHERE ilosc > 0.00005) THEN
    SET v_info = CONCAT(v_info, 'Nie znaleziono na dokumentach sprzedaży: ',
                        (SELECT GROUP_CONCAT(CONCAT(symbol, ' ', ROUND(ilosc, 4)) ORDER BY symbol SEPARATOR ', ')
                           FROM _zkz_need WHERE ilosc > 0.00005), '.');
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _zkz_need, _zkz_cand, _zkz_alloc, _zkz_doc;
  CALL _road_release(v_lock);
  SELECT v_count AS ile, TRIM(TRAILING '\n' FROM v_info) AS info;
END
