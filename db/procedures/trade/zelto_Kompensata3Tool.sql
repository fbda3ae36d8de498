CREATE OR REPLACE PROCEDURE zelto_Kompensata3Tool(IN p_action VARCHAR(60), IN p_guid VARCHAR(38),
                                                  IN p_zw_od VARCHAR(40), IN p_zw_do VARCHAR(40),
                                                  IN p_sp_od VARCHAR(40), IN p_sp_do VARCHAR(40))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The compensation of customer returns against earlier sales, step by
  -- step as its wizard goes:
  -- 'wiz.init.date': the returns period (p_zw_od..p_zw_do) and the sales
  --   period (p_sp_od..p_sp_do), 'yyyy-mm-dd' each, kept for the session.
  -- 'wiz.init.select.kontrah': the counterparties whose returns (kind 70,
  --   not drafts, seen by the session's person) of the returns period still
  --   have goods not given back by corrections: checked, kontrsymbol,
  --   Akwizytor, kontrnazwa, Magazyn, kontrguid, zmagazynu, domagazynu.
  -- 'prepare.zwroty.kontrahenta' (p_guid: the counterparty): the plan of its
  --   corrections in the session's work table _kmp3_plan: each goods of
  --   each such return (the earliest return first), less what was given
  --   back, taken from the counterparty's sales documents of the sales
  --   period (kinds that have a correction kind, not drafts, seen by the
  --   person), the latest first, at most what each position still holds
  --   after the saved corrections and the plan's earlier takes; one new
  --   correction (NewNgGUID) per return and sales document.
  -- 'wiz.select.NewNgGUID.doc' (p_guid: the counterparty): the plan's new
  --   corrections of that counterparty, NewNgGUID each, in plan order.
  -- 'wiz.build.doc' (p_guid: a planned NewNgGUID): that correction made and
  --   saved (_zelto_kor_zwr_doc: numbered, rights and closing dates checked,
  --   one transaction) after the plan is checked again against the server:
  --   the return and the sales document still seen, the position still on
  --   the document, at most what the return still has to give back and the
  --   position still holds. One row: nrdokfin, kontrnazwa (nrdokfin empty
  --   when nothing was left to give back: no correction). Two stations never
  --   work on one return at once (the lock the single-return road takes).
  -- Refused without a program session; building inside an open transaction.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_zw_od, v_zw_do, v_sp_od, v_sp_do DATE;
  DECLARE v_lock VARCHAR(64);
  DECLARE v_claimed INT DEFAULT 0;
  DECLARE v_zwr, v_inv, v_kontr, v_need_goods, v_pos, v_new VARCHAR(38);
  DECLARE v_mag, v_need_id, v_cand_id INT DEFAULT 0;
  DECLARE v_need, v_left, v_take DOUBLE DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE c_pairs CURSOR FOR
    SELECT n.id, c.id FROM _kmp3_need n JOIN _kmp3_cand c ON c.goods = n.goods ORDER BY n.id, c.id;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_lock IS NOT NULL THEN
      CALL _road_release(v_lock);
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _kmp3_need, _kmp3_cand, _zkz_doc;
    RESIGNAL;
  END;
  SET p_action = IFNULL(p_action, '');
  SET v_person = _sys_session_person();
  IF IFNULL(v_person, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;

  IF p_action = 'wiz.init.date' THEN
    SET v_zw_od = _kmp3_date(p_zw_od), v_zw_do = _kmp3_date(p_zw_do),
        v_sp_od = _kmp3_date(p_sp_od), v_sp_do = _kmp3_date(p_sp_do);
    IF v_zw_od IS NULL OR v_zw_do IS NULL OR v_sp_od IS NULL OR v_sp_do IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj wszystkie daty okresów kompensaty.';
    END IF;
    IF v_zw_od > v_zw_do OR v_sp_od > v_sp_do THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Początek okresu nie może być późniejszy niż jego koniec.';
    END IF;
    SET @zelto_kompensata3.okres = CONCAT_WS('|', v_zw_od, v_zw_do, v_sp_od, v_sp_do),
        @zelto_kompensata3.osoba = v_person;
    LEAVE body;
  END IF;

  -- The periods this session's person gave.
  IF IFNULL(@zelto_kompensata3.osoba, '') <> v_person THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Najpierw podaj okresy kompensaty.';
  END IF;
  SET v_zw_od = _kmp3_date(SUBSTRING_INDEX(@zelto_kompensata3.okres, '|', 1)),
      v_zw_do = _kmp3_date(SUBSTRING_INDEX(SUBSTRING_INDEX(@zelto_kompensata3.okres, '|', 2), '|', -1)),
      v_sp_od = _kmp3_date(SUBSTRING_INDEX(SUBSTRING_INDEX(@zelto_kompensata3.okres, '|', 3), '|', -1)),
      v_sp_do = _kmp3_date(SUBSTRING_INDEX(@zelto_kompensata3.okres, '|', -1));
  IF v_zw_od IS NULL OR v_zw_do IS NULL OR v_sp_od IS NULL OR v_sp_do IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Najpierw podaj okresy kompensaty.';
  END IF;

  IF p_action = 'wiz.init.select.kontrah' THEN
    SELECT '0' AS checked, k.symbol AS kontrsymbol, IFNULL(a.nazwa, '') AS Akwizytor, k.nazwa AS kontrnazwa,
           IFNULL(m.symbol, '') AS Magazyn, k.GUID AS kontrguid, 0 AS zmagazynu, x.mag AS domagazynu
      FROM (SELECT z.kontrGUID AS kontr, MIN(z.domagazynu) AS mag
              FROM @AUTH@.opng z
             WHERE z.rodzaj = 70 AND z.deleted = 0 AND z.tymczasowa = 0 AND z.kontrGUID <> ''
               AND z.datawystaw BETWEEN v_zw_od AND v_zw_do
               AND _opng_rejestr_widzi(v_person, z.ugrpGUID) = 1
               AND EXISTS (SELECT p.IdnTowr FROM @AUTH@.oppo p
                            WHERE p.GUIDNg = z.GUID AND p.deleted = 0 AND p.usluga = 0 AND p.IdnTowr <> ''
                            GROUP BY p.IdnTowr
                           HAVING SUM(ABS(p.ilosc)) > IFNULL((SELECT -SUM(k2.ilosc) FROM @AUTH@.oppo k2
                                                                JOIN @AUTH@.opng kn ON kn.GUID = k2.GUIDNg
                                                               WHERE k2.GUID_orig = z.GUID
                                                                 AND k2.IdnTowr = p.IdnTowr AND k2.deleted = 0
                                                                 AND kn.deleted = 0 AND kn.GUID <> z.GUID), 0)
                                                      + 0.00005)
             GROUP BY z.kontrGUID) x
      JOIN @AUTH@.kontrah k ON k.GUID = x.kontr
      LEFT JOIN @AUTH@.kontrah a ON a.GUID = k.AkwizytorGUID AND k.AkwizytorGUID <> ''
      LEFT JOIN @AUTH@.Magazyny m ON m.IdnMagazynu = x.mag
     ORDER BY k.symbol, k.GUID;
    LEAVE body;
  END IF;

  IF p_action NOT IN ('prepare.zwroty.kontrahenta', 'wiz.select.NewNgGUID.doc', 'wiz.build.doc') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_Kompensata3Tool: nieznana akcja.';
  END IF;
  IF p_guid IS NULL OR p_guid NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator.';
  END IF;

  IF p_action = 'prepare.zwroty.kontrahenta' THEN
    DROP TEMPORARY TABLE IF EXISTS _kmp3_need, _kmp3_cand;
    CREATE TEMPORARY TABLE IF NOT EXISTS _kmp3_plan (
      ord INT NOT NULL AUTO_INCREMENT PRIMARY KEY, NewNgGUID VARCHAR(38) NOT NULL, kontr VARCHAR(38) NOT NULL,
      zwr VARCHAR(38) NOT NULL, mag INT NOT NULL, inv VARCHAR(38) NOT NULL, pos VARCHAR(38) NOT NULL,
      goods VARCHAR(38) NOT NULL, ilosc DOUBLE NOT NULL, KEY (NewNgGUID), KEY (kontr)) ENGINE=MEMORY;
    DELETE FROM _kmp3_plan WHERE kontr = p_guid;
    -- What each return of the period still has to give back, by goods.
    CREATE TEMPORARY TABLE _kmp3_need (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, zwr VARCHAR(38) NOT NULL,
                                       mag INT NOT NULL, goods VARCHAR(38) NOT NULL, ilosc DOUBLE NOT NULL)
      ENGINE=MEMORY;
    INSERT INTO _kmp3_need (zwr, mag, goods, ilosc)
      SELECT x.zwr, x.mag, x.goods, x.ilosc
        FROM (SELECT z.GUID AS zwr, z.domagazynu AS mag, p.IdnTowr AS goods, z.datawystaw, z.idn,
                     ROUND(SUM(ABS(p.ilosc)) - IFNULL((SELECT -SUM(k.ilosc) FROM @AUTH@.oppo k
                                                         JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                                                        WHERE k.GUID_orig = z.GUID AND k.IdnTowr = p.IdnTowr
                                                          AND k.deleted = 0 AND kn.deleted = 0
                                                          AND kn.GUID <> z.GUID), 0), 4) AS ilosc
                FROM @AUTH@.opng z
                JOIN @AUTH@.oppo p ON p.GUIDNg = z.GUID AND p.deleted = 0 AND p.usluga = 0 AND p.IdnTowr <> ''
               WHERE z.kontrGUID = p_guid AND z.rodzaj = 70 AND z.deleted = 0 AND z.tymczasowa = 0
                 AND z.datawystaw BETWEEN v_zw_od AND v_zw_do
                 AND _opng_rejestr_widzi(v_person, z.ugrpGUID) = 1
               GROUP BY z.GUID, z.domagazynu, p.IdnTowr, z.datawystaw, z.idn) x
       WHERE x.ilosc > 0.00005
       ORDER BY x.datawystaw, x.idn, x.goods;
    -- The counterparty's sales positions of those goods in the sales
    -- period, the latest document first, with what each still holds.
    CREATE TEMPORARY TABLE _kmp3_cand (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, pos VARCHAR(38) NOT NULL,
                                       inv VARCHAR(38) NOT NULL, goods VARCHAR(38) NOT NULL,
                                       zostalo DOUBLE NOT NULL) ENGINE=MEMORY;
    INSERT INTO _kmp3_cand (pos, inv, goods, zostalo)
      SELECT o.GUID, o.GUIDNg, o.IdnTowr,
             ROUND(o.ilosc + IFNULL((SELECT SUM(k.ilosc) FROM @AUTH@.oppo k JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                                      WHERE k.GUIDKorPO = o.GUID AND k.deleted = 0 AND kn.deleted = 0
                                        AND kn.rodzaj NOT IN (64, 65, 66, 70)), 0), 4)
        FROM @AUTH@.opng n
        JOIN @AUTH@._opng_kinds r ON r.rodzaj = n.rodzaj AND r.grupa = 0 AND r.klasa = 0 AND r.rodzaj_korekty >= 0
                                   AND r.valid = 1
        JOIN @AUTH@.oppo o ON o.GUIDNg = n.GUID AND o.deleted = 0 AND o.usluga = 0
       WHERE n.kontrGUID = p_guid AND n.deleted = 0 AND n.tymczasowa = 0
         AND n.datawystaw BETWEEN v_sp_od AND v_sp_do
         AND _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1
         AND o.IdnTowr IN (SELECT goods FROM _kmp3_need)
       ORDER BY n.datawystaw DESC, n.idn DESC, o.lp, o.idn;
    SET v_done = 0;
    OPEN c_pairs;
    pairs: LOOP
      FETCH c_pairs INTO v_need_id, v_cand_id;
      IF v_done THEN
        LEAVE pairs;
      END IF;
      SELECT ilosc, zwr, mag, goods INTO v_need, v_zwr, v_mag, v_need_goods FROM _kmp3_need WHERE id = v_need_id;
      SELECT zostalo, inv, pos INTO v_left, v_inv, v_pos FROM _kmp3_cand WHERE id = v_cand_id;
      SET v_take = ROUND(LEAST(v_need, v_left), 4);
      IF v_take > 0.00005 THEN
        SELECT MIN(NewNgGUID) INTO v_new FROM _kmp3_plan WHERE zwr = v_zwr AND inv = v_inv;
        IF v_new IS NULL THEN
          SET v_new = CONCAT('{', UPPER(UUID()), '}');
        END IF;
        INSERT INTO _kmp3_plan (NewNgGUID, kontr, zwr, mag, inv, pos, goods, ilosc)
          VALUES (v_new, p_guid, v_zwr, v_mag, v_inv, v_pos, v_need_goods, v_take);
        UPDATE _kmp3_need SET ilosc = ROUND(ilosc - v_take, 4) WHERE id = v_need_id;
        UPDATE _kmp3_cand SET zostalo = ROUND(zostalo - v_take, 4) WHERE id = v_cand_id;
      END IF;
    END LOOP;
    CLOSE c_pairs;
    DROP TEMPORARY TABLE IF EXISTS _kmp3_need, _kmp3_cand;
    LEAVE body;
  END IF;

  CREATE TEMPORARY TABLE IF NOT EXISTS _kmp3_plan (
    ord INT NOT NULL AUTO_INCREMENT PRIMARY KEY, NewNgGUID VARCHAR(38) NOT NULL, kontr VARCHAR(38) NOT NULL,
    zwr VARCHAR(38) NOT NULL, mag INT NOT NULL, inv VARCHAR(38) NOT NULL, pos VARCHAR(38) NOT NULL,
    goods VARCHAR(38) NOT NULL, ilosc DOUBLE NOT NULL, KEY (NewNgGUID), KEY (kontr)) ENGINE=MEMORY;

  IF p_action = 'wiz.select.NewNgGUID.doc' THEN
    SELECT NewNgGUID FROM _kmp3_plan WHERE kontr = p_guid GROUP BY NewNgGUID ORDER BY MIN(ord);
    LEAVE body;
  END IF;

  -- 'wiz.build.doc': the plan is the session's; everything it names is
  -- checked again here.
  CALL _sys_own_change('Korekt nie tworzy się wewnątrz otwartej transakcji.');
  SELECT MIN(zwr), MIN(inv), MIN(kontr) INTO v_zwr, v_inv, v_kontr FROM _kmp3_plan WHERE NewNgGUID = p_guid;
  IF v_zwr IS NULL OR (SELECT COUNT(DISTINCT zwr, inv) FROM _kmp3_plan WHERE NewNgGUID = p_guid) <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej zaplanowanej korekty.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ta korekta została już utworzona.';
  END IF;
  SET v_mag = NULL;
  SELECT z.domagazynu INTO v_mag FROM @AUTH@.opng z
   WHERE z.GUID = v_zwr AND z.rodzaj = 70 AND z.deleted = 0 AND z.tymczasowa = 0 AND z.kontrGUID = v_kontr
     AND _opng_rejestr_widzi(v_person, z.ugrpGUID) = 1 LIMIT 1;
  IF v_mag IS NULL OR NOT EXISTS (
       SELECT 1 FROM @AUTH@.opng n
         JOIN @AUTH@._opng_kinds r ON r.rodzaj = n.rodzaj AND r.grupa = 0 AND r.klasa = 0 AND r.rodzaj_korekty >= 0
                                    AND r.valid = 1
        WHERE n.GUID = v_inv AND n.kontrGUID = v_kontr AND n.deleted = 0 AND n.tymczasowa = 0
          AND _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Nie ma już zwrotu albo dokumentu sprzedaży tej korekty albo nie masz do nich dostępu.';
  END IF;
  -- Claimed for this connection on every node of a cluster (_road_claim).
  SET v_lock = CONCAT('zelto_kor_zwr.', v_zwr);
  CALL _road_claim(v_lock, 20, 600, v_claimed);
  IF NOT v_claimed THEN
    SET v_lock = NULL;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Korekta do tego zwrotu jest właśnie tworzona na innym stanowisku.';
  END IF;
  -- What the return still has to give back and each position still holds,
  -- now (another road may have corrected meanwhile).
  DROP TEMPORARY TABLE IF EXISTS _kmp3_need, _zkz_doc;
  CREATE TEMPORARY TABLE _kmp3_need (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, zwr VARCHAR(38) NOT NULL,
                                     mag INT NOT NULL, goods VARCHAR(38) NOT NULL, ilosc DOUBLE NOT NULL,
                                     UNIQUE KEY (goods)) ENGINE=MEMORY;
  INSERT INTO _kmp3_need (zwr, mag, goods, ilosc)
    SELECT v_zwr, v_mag, p.IdnTowr,
           ROUND(SUM(ABS(p.ilosc)) - IFNULL((SELECT -SUM(k.ilosc) FROM @AUTH@.oppo k
                                               JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                                              WHERE k.GUID_orig = v_zwr AND k.IdnTowr = p.IdnTowr AND k.deleted = 0
                                                AND kn.deleted = 0 AND kn.GUID <> v_zwr), 0), 4)
      FROM @AUTH@.oppo p
     WHERE p.GUIDNg = v_zwr AND p.deleted = 0 AND p.usluga = 0 AND p.IdnTowr <> ''
     GROUP BY p.IdnTowr;
  CREATE TEMPORARY TABLE _zkz_doc (pos VARCHAR(38) NOT NULL PRIMARY KEY, ilosc DOUBLE NULL, vat INT NULL) ENGINE=MEMORY;
  BEGIN
    DECLARE v_want DOUBLE;
    DECLARE v_fin INT DEFAULT 0;
    DECLARE c_plan CURSOR FOR SELECT pos, ilosc FROM _kmp3_plan WHERE NewNgGUID = p_guid ORDER BY ord;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
    OPEN c_plan;
    plan: LOOP
      FETCH c_plan INTO v_pos, v_want;
      IF v_fin THEN
        LEAVE plan;
      END IF;
      SET v_need_goods = NULL, v_left = NULL, v_need = NULL;
      SELECT o.IdnTowr,
             ROUND(o.ilosc + IFNULL((SELECT SUM(k.ilosc) FROM @AUTH@.oppo k JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                                      WHERE k.GUIDKorPO = o.GUID AND k.deleted = 0 AND kn.deleted = 0
                                        AND kn.rodzaj NOT IN (64, 65, 66, 70)), 0), 4)
        INTO v_need_goods, v_left
        FROM @AUTH@.oppo o WHERE o.GUID = v_pos AND o.GUIDNg = v_inv AND o.deleted = 0 AND o.usluga = 0 LIMIT 1;
      SET v_fin = 0;
      SELECT ilosc INTO v_need FROM _kmp3_need WHERE goods = v_need_goods;
      SET v_fin = 0;
      SET v_take = ROUND(LEAST(IFNULL(v_want, 0), IFNULL(v_need, 0), IFNULL(v_left, 0)), 4);
      IF v_take > 0.00005 AND NOT EXISTS (SELECT 1 FROM _zkz_doc WHERE pos = v_pos) THEN
        INSERT INTO _zkz_doc (pos, ilosc) VALUES (v_pos, v_take);
        UPDATE _kmp3_need SET ilosc = ROUND(ilosc - v_take, 4) WHERE goods = v_need_goods;
      END IF;
    END LOOP;
    CLOSE c_plan;
  END;
  DROP TEMPORARY TABLE IF EXISTS _kmp3_need;
  IF NOT EXISTS (SELECT 1 FROM _zkz_doc) THEN
    DROP TEMPORARY TABLE IF EXISTS _zkz_doc;
    CALL _road_release(v_lock);
    SELECT '' AS nrdokfin,
           IFNULL((SELECT k.nazwa FROM @AUTH@.kontrah k WHERE k.GUID = v_kontr LIMIT 1), '') AS kontrnazwa;
    LEAVE body;
  END IF;
  CALL _zelto_kor_zwr_doc(p_guid, v_inv, v_zwr, v_mag, 'Kompensata zwrotów', '');
  DROP TEMPORARY TABLE IF EXISTS _zkz_doc;
  CALL _road_release(v_lock);
  SELECT IF(n.nrdokfin <> '', n.nrdokfin, n.nrdokmag) AS nrdokfin,
         IFNULL((SELECT k.nazwa FROM @AUTH@.kontrah k WHERE k.GUID = v_kontr LIMIT 1), '') AS kontrnazwa
    FROM @AUTH@.opng n WHERE n.GUID = p_guid;
END
