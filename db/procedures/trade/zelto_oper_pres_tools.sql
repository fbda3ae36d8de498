CREATE OR REPLACE PROCEDURE zelto_oper_pres_tools(IN p_action VARCHAR(50), IN p_a VARCHAR(255), IN p_kind VARCHAR(20),
                                                  IN p_sub VARCHAR(20), IN p_b VARCHAR(255), IN p_c VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The lists of serial printing. The documents ticked in the sales
  -- register are the session's temporary table t_prn_sprzed, the orders
  -- ticked in the orders register t_prn_zam (column GUID, in the order of
  -- lp); without the table the lists are empty. A document or order may be
  -- printed with a scenario of a print kind when its operation kind is
  -- linked to a scenario of that kind (rep_obj_links of the trade documents,
  -- by kind), the scenario is in use and open to everybody or to a group of
  -- the session's person.
  --   'Chk_CheckRodzaje'            rodzaj, podrodzaj, "Rodzaj wydruku", "Dokumentów": the print kinds of the ticked documents
  --   'Chk_CheckRodzajeZM'          rodzaj, "Rodzaj wydruku", "Zamówień": the same for the ticked orders
  --   'Chk_CheckScenario'           rodzaj, podrodzaj, GUID, opis, "Scenariusz": the scenarios of the kind p_kind, p_sub
  --   'Get_GUIDsForRodzaj'          GUID: the ticked documents of the kind
  --   'Get_GUIDsForRodzajZM'        GUID: the ticked orders of the kind (p_sub 0)
  --   'Get_GUIDsForRodzajZM_bezogr' GUID: every ticked order, whatever its kind's scenarios
  -- Reads only, with the caller's rights.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT IFNULL(_sys_session_person(), '');
  DECLARE v_kind INT DEFAULT 0;
  DECLARE v_sub INT DEFAULT 0;
  IF IFNULL(p_kind, '') REGEXP '^-?[0-9]{1,9}$' THEN
    SET v_kind = CAST(p_kind AS SIGNED);
  ELSEIF IFNULL(p_kind, '') <> '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rodzaj wydruku nie jest liczbą.';
  END IF;
  IF IFNULL(p_sub, '') REGEXP '^-?[0-9]{1,9}$' THEN
    SET v_sub = CAST(p_sub AS SIGNED);
  ELSEIF IFNULL(p_sub, '') <> '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podrodzaj wydruku nie jest liczbą.';
  END IF;

  IF p_action = 'Chk_CheckScenario' THEN
    SELECT s.rodzaj_wydruku AS rodzaj, s.podrodzaj_wydruku AS podrodzaj, s.GUID, s.opis, s.nazwa AS `Scenariusz`
      FROM rep_scenariusze s
     WHERE s.rodzaj_wydruku = v_kind AND s.podrodzaj_wydruku = v_sub AND v_kind <> 0 AND s.Not_Used = 0
       AND (s.ugrpGUID IN ('ALL', '')
            OR EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = s.ugrpGUID AND g.osobaGUID = v_person))
     ORDER BY s.nazwa, s.GUID;
  ELSEIF p_action IN ('Chk_CheckRodzaje', 'Get_GUIDsForRodzaj') THEN
    BEGIN
      DECLARE EXIT HANDLER FOR 1146, 1142, 1054
        IF p_action = 'Chk_CheckRodzaje' THEN
          SELECT 0 AS rodzaj, 0 AS podrodzaj, '' AS `Rodzaj wydruku`, 0 AS `Dokumentów` FROM DUAL WHERE 0 = 1;
        ELSE
          SELECT '' AS GUID FROM DUAL WHERE 0 = 1;
        END IF;
      IF p_action = 'Chk_CheckRodzaje' THEN
        SELECT s.rodzaj_wydruku AS rodzaj, s.podrodzaj_wydruku AS podrodzaj,
               IFNULL(MAX(k.nazwa), CONCAT('Rodzaj ', s.rodzaj_wydruku)) AS `Rodzaj wydruku`,
               COUNT(DISTINCT o.GUID) AS `Dokumentów`
          FROM t_prn_sprzed t
          JOIN opng o ON o.GUID = CONVERT(t.GUID USING cp1250) COLLATE cp1250_polish_ci
          JOIN rep_obj_links l ON l.typ = 'STZTMGZM' AND l.PresentGroup = '' AND l.Rodzaj = o.rodzaj AND l.Not_Used = 0
          JOIN rep_scenariusze s ON s.GUID = l.scenarioGUID AND s.rodzaj_wydruku <> 0 AND s.Not_Used = 0
               AND (s.ugrpGUID IN ('ALL', '')
                    OR EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = s.ugrpGUID AND g.osobaGUID = v_person))
          LEFT JOIN rep_rodzaje_wydrukow k ON k.rodzaj = s.rodzaj_wydruku AND k.podrodzaj = s.podrodzaj_wydruku
         WHERE o.GUID <> ''
         GROUP BY s.rodzaj_wydruku, s.podrodzaj_wydruku
         ORDER BY s.rodzaj_wydruku, s.podrodzaj_wydruku;
      ELSE
        SELECT o.GUID
          FROM t_prn_sprzed t
          JOIN opng o ON o.GUID = CONVERT(t.GUID USING cp1250) COLLATE cp1250_polish_ci
         WHERE o.GUID <> '' AND EXISTS (
                 SELECT 1 FROM rep_obj_links l JOIN rep_scenariusze s ON s.GUID = l.scenarioGUID
                  WHERE l.typ = 'STZTMGZM' AND l.PresentGroup = '' AND l.Rodzaj = o.rodzaj AND l.Not_Used = 0
                    AND s.rodzaj_wydruku = v_kind AND s.podrodzaj_wydruku = v_sub AND v_kind <> 0 AND s.Not_Used = 0
                    AND (s.ugrpGUID IN ('ALL', '')
                         OR EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = s.ugrpGUID AND g.osobaGUID = v_person)))
         GROUP BY o.GUID
         ORDER BY MIN(t.lp);
      END IF;
    END;
  ELSEIF p_action IN ('Chk_CheckRodzajeZM', 'Get_GUIDsForRodzajZM', 'Get_GUIDsForRodzajZM_bezogr') THEN
    BEGIN
      DECLARE EXIT HANDLER FOR 1146, 1142, 1054
        IF p_action = 'Chk_CheckRodzajeZM' THEN
          SELECT 0 AS rodzaj, '' AS `Rodzaj wydruku`, 0 AS `Zamówień` FROM DUAL WHERE 0 = 1;
        ELSE
          SELECT '' AS GUID FROM DUAL WHERE 0 = 1;
        END IF;
      IF p_action = 'Chk_CheckRodzajeZM' THEN
        SELECT s.rodzaj_wydruku AS rodzaj, IFNULL(MAX(k.nazwa), CONCAT('Rodzaj ', s.rodzaj_wydruku)) AS `Rodzaj wydruku`,
               COUNT(DISTINCT z.GUID) AS `Zamówień`
          FROM t_prn_zam t
          JOIN zmng z ON z.GUID = CONVERT(t.GUID USING cp1250) COLLATE cp1250_polish_ci
          JOIN rep_obj_links l ON l.typ = 'STZTMGZM' AND l.PresentGroup = '' AND l.Rodzaj = z.rodzaj AND l.Not_Used = 0
          JOIN rep_scenariusze s ON s.GUID = l.scenarioGUID AND s.rodzaj_wydruku <> 0 AND s.podrodzaj_wydruku = 0
               AND s.Not_Used = 0
               AND (s.ugrpGUID IN ('ALL', '')
                    OR EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = s.ugrpGUID AND g.osobaGUID = v_person))
          LEFT JOIN rep_rodzaje_wydrukow k ON k.rodzaj = s.rodzaj_wydruku AND k.podrodzaj = 0
         WHERE z.GUID <> ''
         GROUP BY s.rodzaj_wydruku
         ORDER BY s.rodzaj_wydruku;
      ELSE
        SELECT z.GUID
          FROM t_prn_zam t
          JOIN zmng z ON z.GUID = CONVERT(t.GUID USING cp1250) COLLATE cp1250_polish_ci
         WHERE z.GUID <> '' AND (p_action = 'Get_GUIDsForRodzajZM_bezogr' OR EXISTS (
                 SELECT 1 FROM rep_obj_links l JOIN rep_scenariusze s ON s.GUID = l.scenarioGUID
                  WHERE l.typ = 'STZTMGZM' AND l.PresentGroup = '' AND l.Rodzaj = z.rodzaj AND l.Not_Used = 0
                    AND s.rodzaj_wydruku = v_kind AND s.podrodzaj_wydruku = 0 AND v_kind <> 0 AND s.Not_Used = 0
                    AND (s.ugrpGUID IN ('ALL', '')
                         OR EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = s.ugrpGUID AND g.osobaGUID = v_person))))
         GROUP BY z.GUID
         ORDER BY MIN(t.lp);
      END IF;
    END;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja wydruku seryjnego.';
  END IF;
END
