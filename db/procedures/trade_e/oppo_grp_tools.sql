CREATE OR REPLACE PROCEDURE oppo_grp_tools(IN p_action VARCHAR(40), IN p1 VARCHAR(38), IN p2 VARCHAR(38),
                                           IN p3 VARCHAR(255), IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The groups of positions of this session's copy of the document p1
  -- (the grouping page and wizard of the positions form). A group is a head
  -- (its own symbol, name, quantity and unit, oppo_grp_e) and member
  -- positions (oppo_e.grp_GUID = the head's GUID) of one VAT rate: that of
  -- its leading position, the one it was made from.
  --   'NEW.select.view': the heads with their members' sums and the
  --     ungrouped positions (grp_GUID empty; a head's grp_GUID is its GUID);
  --   'NEW.select.view.detail': the member positions (grp_GUID their head);
  --     both answer no rows for a copy that is not this session's;
  --   'NEW.Ungroup' p2 a head: the group goes, its positions stay ungrouped;
  --   'NEW.WIZ.Init' p2 an ungrouped position (a new group led by it), a
  --     head or a member (that group): the session's working rows
  --     (t_xxpo_grp_n: the head; t_xxpo_grp_p: the positions it may take,
  --     the members ticked, the leading one first and fixed, OK_idnvat 0
  --     where the rate differs from the leading one's);
  --   'NEW.WIZ.Apply' p2 as at Init: the ticked positions and the head's
  --     texts become the group (every rule judged again from the copy:
  --     only positions of this copy that are ungrouped or of this group,
  --     of the leading position's rate, a symbol, a name, a quantity above
  --     zero and a unit of the dictionary);
  --   'NEW.WIZ.Cancel': the session's working rows go.
  -- A change is one transaction of its own (refused inside the caller's),
  -- on a copy of a kind that allows grouping (operdoc.ZezwalajNaGrupowaniePozycji).
  -- The copy's save stores the groups with the document (_oppo_grp_save).
body: BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_head, v_lead, v_doc, v_open, v_head_n VARCHAR(38) DEFAULT NULL;
  DECLARE v_vat INT DEFAULT NULL;
  DECLARE v_symb VARCHAR(50);
  DECLARE v_nazwa VARCHAR(250);
  DECLARE v_ilosc DECIMAL(19,4);
  DECLARE v_jedn INT;
  DECLARE v_jedn_nazwa VARCHAR(10) DEFAULT NULL;
  DECLARE v_bad INT DEFAULT 0;

  IF p_action = 'NEW.select.view' THEN
    SELECT CAST(g.TowrSymb AS CHAR(150)) AS towrsymb, CAST(g.TowrNazwa AS CHAR(251)) AS towrnazwa,
           CAST(g.ilosc AS DOUBLE) AS ilosc, CAST(g.Jednostka AS CHAR(20)) AS JednostkaStr,
           CAST(IF(g.ilosc <> 0, SUM(p.wartnetWal) / g.ilosc, 0) AS DOUBLE) AS cenanetWal,
           CAST(IF(g.ilosc <> 0, SUM(p.wartnet) / g.ilosc, 0) AS DOUBLE) AS cenanet,
           CAST(SUM(p.wartnet) AS DOUBLE) AS wartNet, CAST(SUM(p.wartbrt) AS DOUBLE) AS wartBrt,
           CAST(SUM(p.wartnetWal) AS DOUBLE) AS WartNetWal, CAST(SUM(p.wartbrtWal) AS DOUBLE) AS WartBrtWal,
           CAST(g.GUID AS CHAR(38)) AS GUID, CAST(g.GUID AS CHAR(38)) AS grp_GUID, CAST('' AS CHAR(38)) AS idnoper,
           CAST('' AS CHAR(50)) AS nrdokmag, CAST(NULL AS DATE) AS data_wz,
           CAST(IF(MAX(h.WalutaSymbol) = '', 'PLN', MAX(h.WalutaSymbol)) AS CHAR(15)) AS WalutaSymbol, 0 AS sort_grp, MIN(p.lp) AS sort_lp
      FROM @AUTH@.oppo_grp_e g
      JOIN @AUTH@.oppo_e p ON p.IdnOper_e = g.IdnOper_e AND p.grp_GUID = g.GUID
      JOIN @AUTH@.opng_e h ON h.GUID = g.IdnOper_e
     WHERE g.IdnOper_e = p1 AND _ng_e_mine(p1)
     GROUP BY g.GUID, g.TowrSymb, g.TowrNazwa, g.ilosc, g.Jednostka
    UNION ALL
    SELECT CAST(p.towrsymb AS CHAR(150)), CAST(p.towrnazwa AS CHAR(251)), CAST(p.ilosc AS DOUBLE),
           CAST(p.jednostka AS CHAR(20)), CAST(p.CenaNetWalzRab AS DOUBLE), CAST(p.cenanet AS DOUBLE),
           CAST(p.wartnet AS DOUBLE), CAST(p.wartbrt AS DOUBLE), CAST(p.wartnetWal AS DOUBLE),
           CAST(p.wartbrtWal AS DOUBLE), CAST(p.GUID AS CHAR(38)), CAST('' AS CHAR(38)), CAST(p.idnoper AS CHAR(38)),
           CAST(IFNULL(w.nrdokmag, '') AS CHAR(50)), CAST(w.datawystaw AS DATE),
           CAST(IF(h.WalutaSymbol = '', 'PLN', h.WalutaSymbol) AS CHAR(15)),
           1, p.lp
      FROM @AUTH@.oppo_e p
      JOIN @AUTH@.opng_e h ON h.GUID = p.IdnOper_e
      LEFT JOIN @AUTH@.opng w ON w.GUID = p.idnoper AND p.idnoper <> p.IdnOper_e
     WHERE p.IdnOper_e = p1 AND p.IdnTowr <> '' AND _ng_e_mine(p1)
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e g WHERE g.GUID = p.grp_GUID AND g.IdnOper_e = p1)
     ORDER BY sort_grp, sort_lp, GUID;
    LEAVE body;
  ELSEIF p_action = 'NEW.select.view.detail' THEN
    SELECT CAST(p.towrsymb AS CHAR(150)) AS towrsymb, CAST(p.towrnazwa AS CHAR(250)) AS towrnazwa,
           CAST(p.ilosc AS DOUBLE) AS ilosc, CAST(p.jednostka AS CHAR(20)) AS JednostkaStr,
           CAST(p.CenaNetWalzRab AS DOUBLE) AS cenanetWal, CAST(p.cenanet AS DOUBLE) AS cenanet,
           CAST(p.wartnet AS DOUBLE) AS wartNet, CAST(p.wartbrt AS DOUBLE) AS wartBrt,
           CAST(p.wartnetWal AS DOUBLE) AS WartNetWal, CAST(p.wartbrtWal AS DOUBLE) AS WartBrtWal,
           CAST(p.GUID AS CHAR(38)) AS GUID, CAST(p.grp_GUID AS CHAR(38)) AS grp_GUID,
           CAST(IFNULL(w.nrdokmag, '') AS CHAR(50)) AS nrdokmag, CAST(w.datawystaw AS DATE) AS data_wz
      FROM @AUTH@.oppo_e p
      JOIN @AUTH@.oppo_grp_e g ON g.GUID = p.grp_GUID AND g.IdnOper_e = p.IdnOper_e
      LEFT JOIN @AUTH@.opng w ON w.GUID = p.idnoper AND p.idnoper <> p.IdnOper_e
     WHERE p.IdnOper_e = p1 AND p.IdnTowr <> '' AND _ng_e_mine(p1)
     ORDER BY p.grp_GUID, p.GUID = g.lead_GUID DESC, p.lp, p.GUID;
    LEAVE body;
  ELSEIF p_action = 'NEW.WIZ.Cancel' THEN
    IF v_session IS NOT NULL THEN
      DELETE FROM @AUTH@._xxpo_grp_p WHERE session_idn = v_session;
      DELETE FROM @AUTH@._xxpo_grp_n WHERE session_idn = v_session;
    END IF;
    LEAVE body;
  ELSEIF IFNULL(p_action, '') NOT IN ('NEW.Ungroup', 'NEW.WIZ.Init', 'NEW.WIZ.Apply') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oppo_grp_tools: nieznana akcja.';
  END IF;

  CALL _ng_e_no_transaction();
  CALL _ng_e_own(p1, '');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.opng_e h JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj
                  WHERE h.GUID = p1 AND d.ZezwalajNaGrupowaniePozycji = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rodzaj dokumentu nie pozwala grupować pozycji.';
  END IF;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      RESIGNAL;
    END;
    START TRANSACTION;
    -- The copy's header row is held for the call, so two windows of one
    -- session change its groups one after the other.
    DO (SELECT COUNT(*) FROM @AUTH@.opng_e WHERE GUID = p1 FOR UPDATE);

    IF p_action = 'NEW.Ungroup' THEN
      IF NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE GUID = p2 AND IdnOper_e = p1) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej grupy pozycji dokumentu.';
      END IF;
      UPDATE @AUTH@.oppo_e SET grp_GUID = '' WHERE IdnOper_e = p1 AND grp_GUID = p2;
      DELETE FROM @AUTH@.oppo_grp_e WHERE GUID = p2 AND IdnOper_e = p1;
      COMMIT;
      LEAVE body;
    END IF;

    -- The group the wizard works on and its leading position, from the copy.
    IF p_action = 'NEW.WIZ.Apply' THEN
      SELECT doc_GUID, open_GUID, GUID, grp_TowrSymb, grp_TowrNazwa, grp_ilosc, grp_Jednostka
        INTO v_doc, v_open, v_head_n, v_symb, v_nazwa, v_ilosc, v_jedn
        FROM @AUTH@._xxpo_grp_n WHERE session_idn = v_session FOR UPDATE;
      IF v_doc IS NULL OR v_doc <> p1 OR v_open <> IFNULL(p2, '') THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kreator grupowania nie został przygotowany dla tej grupy.';
      END IF;
    END IF;
    CALL _oppo_grp_lead(p1, p2, v_head, v_lead);
    SELECT idnvat INTO v_vat FROM @AUTH@.oppo_e WHERE GUID = v_lead;

    IF p_action = 'NEW.WIZ.Init' THEN
      DELETE FROM @AUTH@._xxpo_grp_p WHERE session_idn = v_session;
      DELETE FROM @AUTH@._xxpo_grp_n WHERE session_idn = v_session;
      IF v_head IS NOT NULL THEN
        INSERT INTO @AUTH@._xxpo_grp_n (session_idn, doc_GUID, open_GUID, GUID, grp_TowrSymb, grp_TowrNazwa, grp_ilosc,
                                        grp_Jednostka)
          SELECT v_session, p1, p2, g.GUID, g.TowrSymb, g.TowrNazwa, g.ilosc,
                 IFNULL((SELECT MIN(j.idn) FROM @AUTH@.Jednostki j WHERE j.Nazwa = g.Jednostka), 0)
            FROM @AUTH@.oppo_grp_e g WHERE g.GUID = v_head;
      ELSE
        INSERT INTO @AUTH@._xxpo_grp_n (session_idn, doc_GUID, open_GUID, GUID, grp_TowrSymb, grp_TowrNazwa, grp_ilosc,
                                        grp_Jednostka)
          SELECT v_session, p1, p2, CONCAT('{', UPPER(UUID()), '}'), p.towrsymb, p.towrnazwa, p.ilosc,
                 IFNULL((SELECT MIN(j.idn) FROM @AUTH@.Jednostki j WHERE j.Nazwa = p.jednostka), 0)
            FROM @AUTH@.oppo_e p WHERE p.GUID = v_lead;
      END IF;
      INSERT INTO @AUTH@._xxpo_grp_p (session_idn, guid, checked, towrsymb, towrnazwa, Ilosc, JednostkaStr, vatStr,
                                      nrdokmag, data_wz, OK_idnvat, IS_BigBrother)
        SELECT v_session, p.GUID, p.GUID = v_lead OR (v_head IS NOT NULL AND p.grp_GUID = v_head), p.towrsymb,
               p.towrnazwa, p.ilosc, p.jednostka, LEFT(IFNULL(v.shortname, ''), 20), IFNULL(w.nrdokmag, ''),
               w.datawystaw, p.idnvat <=> v_vat, p.GUID = v_lead
          FROM @AUTH@.oppo_e p
          LEFT JOIN @AUTH@.erp_vat v ON v.ID = p.idnvat
          LEFT JOIN @AUTH@.opng w ON w.GUID = p.idnoper AND p.idnoper <> p.IdnOper_e
         WHERE p.IdnOper_e = p1 AND p.IdnTowr <> ''
           AND _oppo_grp_free(p1, p.grp_GUID, IFNULL(v_head, ''));
      COMMIT;
      LEAVE body;
    END IF;

    -- Apply: the head's texts, then the members: the leading position and
    -- the ticked ones the group may take.
    SET v_symb = TRIM(IFNULL(v_symb, '')), v_nazwa = TRIM(IFNULL(v_nazwa, ''));
    IF v_symb = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj symbol zgrupowanego towaru.';
    END IF;
    IF v_nazwa = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj nazwę zgrupowanego towaru.';
    END IF;
    IF IFNULL(v_ilosc, 0) <= 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ilość po zgrupowaniu musi być większa od zera.';
    END IF;
    SELECT LEFT(Nazwa, 10) INTO v_jedn_nazwa FROM @AUTH@.Jednostki WHERE idn = v_jedn;
    IF v_jedn_nazwa IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wybierz jednostkę po zgrupowaniu.';
    END IF;
    -- A new group takes the key Init gave it, which no other group holds.
    IF v_head IS NULL THEN
      IF EXISTS (SELECT 1 FROM @AUTH@.oppo_grp_e WHERE GUID = v_head_n)
         OR EXISTS (SELECT 1 FROM @AUTH@.oppo_grp WHERE GUID = v_head_n AND GUIDNg <> p1) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kreator grupowania nie został przygotowany dla tej grupy.';
      END IF;
      SET v_head = v_head_n;
    ELSEIF v_head <> v_head_n THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kreator grupowania nie został przygotowany dla tej grupy.';
    END IF;
    SELECT COUNT(*) INTO v_bad
      FROM @AUTH@._xxpo_grp_p w JOIN @AUTH@.oppo_e p ON p.GUID = w.guid AND p.IdnOper_e = p1
     WHERE w.session_idn = v_session AND w.checked = 1 AND p.IdnTowr <> ''
       AND _oppo_grp_free(p1, p.grp_GUID, v_head) AND NOT p.idnvat <=> v_vat;
    IF v_bad > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycje jednej grupy muszą mieć tę samą stawkę VAT co pozycja, od której grupa powstała.';
    END IF;
    INSERT INTO @AUTH@.oppo_grp_e (GUID, IdnOper_e, lead_GUID, TowrSymb, TowrNazwa, ilosc, Jednostka)
      VALUES (v_head, p1, v_lead, v_symb, v_nazwa, v_ilosc, v_jedn_nazwa)
      ON DUPLICATE KEY UPDATE lead_GUID = v_lead, TowrSymb = v_symb, TowrNazwa = v_nazwa, ilosc = v_ilosc,
                              Jednostka = v_jedn_nazwa;
    UPDATE @AUTH@.oppo_e p
      LEFT JOIN @AUTH@._xxpo_grp_p w ON w.session_idn = v_session AND w.guid = p.GUID
       SET p.grp_GUID = IF(p.GUID = v_lead OR IFNULL(w.checked, 0) = 1, v_head, '')
     WHERE p.IdnOper_e = p1 AND p.IdnTowr <> ''
       AND (p.grp_GUID = v_head OR p.GUID = v_lead OR (IFNULL(w.checked, 0) = 1 AND _oppo_grp_free(p1, p.grp_GUID, v_head)));
    DELETE FROM @AUTH@._xxpo_grp_p WHERE session_idn = v_session;
    DELETE FROM @AUTH@._xxpo_grp_n WHERE session_idn = v_session;
    COMMIT;
  END;
END
