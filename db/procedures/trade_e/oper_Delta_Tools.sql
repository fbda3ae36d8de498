CREATE OR REPLACE PROCEDURE oper_Delta_Tools(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                             IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                             IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The stock check of an edit copy before its apply, on the shortage rows
  -- of the stock check (Symbol, Nazwa, MagazynStr, iloscPre, Ilosc,
  -- ilosc_delta, Blokuj):
  --   'OP.Check.`oppo_e`.`oppo`.Before.Apply': what this session's copy would
  --     do to the stock of each goods and warehouse against the saved
  --     document (issues take, receipts bring, services nothing); the goods
  --     whose stock would fall below zero by the change are kept for the
  --     session as its shortages;
  --   'OP.delta.Check.SELECT.Braki': those shortage rows;
  --   'OP.Check.`oppo_e`.Probuj.naprawic': the copy's issues of each short
  --     goods are cut, last position first, by the shortage (at most to zero);
  --     The same check keeps, unless the copy is a draft or an invoice for
  --     warehouse documents, the goods whose stock on the copy's day of
  --     receipt would fall below zero: the current stock less the movements
  --     (oppo_mag) of later documents and of the saved document itself, plus
  --     what the copy moves;
  --   'OP.delta.Check.SELECT.Braki.Na.Dzien': ErrMsg, the text of those
  --     goods (empty when there are none).
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_doc, v_towr, v_pos VARCHAR(38);
  DECLARE v_mag INT;
  DECLARE v_short, v_q, v_cut DECIMAL(19,4);
  DECLARE v_day DATE DEFAULT NULL;
  DECLARE v_concat_len BIGINT UNSIGNED DEFAULT 1024;
  DECLARE c CURSOR FOR SELECT GUID, IdnTowr, Magazyn, -Ilosc FROM @AUTH@._ng_e_braki WHERE session_idn = v_session;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  IF p_action = 'OP.Check.`oppo_e`.`oppo`.Before.Apply' THEN
    CALL _ng_e_own(p_guid, '');
    DELETE FROM @AUTH@._ng_e_braki WHERE session_idn = v_session;
    INSERT INTO @AUTH@._ng_e_braki (session_idn, GUID, IdnTowr, Magazyn, iloscPre, Ilosc, ilosc_delta, Blokuj)
      SELECT v_session, p_guid, d.IdnTowr, d.Magazyn, IFNULL(s.ilosc, 0), IFNULL(s.ilosc, 0) + d.delta, d.delta, 1
        FROM (SELECT m.IdnTowr, m.Magazyn, SUM(m.q) AS delta
                FROM (SELECT e.IdnTowr, e.zmagazynu AS Magazyn, -_oppo_ilosc_ruchu(h.rodzaj, e.ilosc) AS q FROM @AUTH@.oppo_e e
                       JOIN @AUTH@.opng_e h ON h.GUID = e.IdnOper_e
                       WHERE e.IdnOper_e = p_guid AND e.zmagazynu > 0 AND e.usluga = 0 AND e.IdnTowr <> ''
                      UNION ALL
                      SELECT e.IdnTowr, e.domagazynu, _oppo_ilosc_ruchu(h.rodzaj, e.ilosc) FROM @AUTH@.oppo_e e
                       JOIN @AUTH@.opng_e h ON h.GUID = e.IdnOper_e
                       WHERE e.IdnOper_e = p_guid AND e.domagazynu > 0 AND e.usluga = 0 AND e.IdnTowr <> ''
                      UNION ALL
                      SELECT o.IdnTowr, o.zmagazynu, _oppo_ilosc_ruchu(o.rodzaj, o.ilosc) FROM @AUTH@.oppo o
                       WHERE o.GUIDNg = p_guid AND o.zmagazynu > 0 AND o.usluga = 0 AND o.deleted = 0 AND o.IdnTowr <> ''
                      UNION ALL
                      SELECT o.IdnTowr, o.domagazynu, -_oppo_ilosc_ruchu(o.rodzaj, o.ilosc) FROM @AUTH@.oppo o
                       WHERE o.GUIDNg = p_guid AND o.domagazynu > 0 AND o.usluga = 0 AND o.deleted = 0 AND o.IdnTowr <> '') m
               GROUP BY m.IdnTowr, m.Magazyn) d
        LEFT JOIN @AUTH@.TowrPo s ON s.IdnTowr = d.IdnTowr AND s.Magazyn = d.Magazyn
       WHERE d.delta < 0 AND IFNULL(s.ilosc, 0) + d.delta < 0;
    DELETE FROM @AUTH@._ng_e_braki_dzien WHERE session_idn = v_session;
    SELECT IFNULL(datawplywu, DATE(_sys_now())) INTO v_day FROM @AUTH@.opng_e
     WHERE GUID = p_guid AND tymczasowa = 0 AND FVRUdoWZ <> 1;
    IF v_day IS NOT NULL THEN
      INSERT INTO @AUTH@._ng_e_braki_dzien (session_idn, GUID, IdnTowr, Magazyn, na_dzien, Ilosc)
        SELECT v_session, p_guid, d.IdnTowr, d.Magazyn, d.na_dzien, d.q
          FROM (SELECT m.IdnTowr, m.Magazyn, SUM(m.q) AS q,
                       IFNULL((SELECT s.ilosc FROM @AUTH@.TowrPo s WHERE s.IdnTowr = m.IdnTowr AND s.Magazyn = m.Magazyn
                                LIMIT 1), 0)
                       - IFNULL((SELECT SUM(o.ilosc) FROM @AUTH@.oppo_mag o JOIN @AUTH@.oppo p ON p.GUID = o.guid
                                  WHERE o.idntowr = m.IdnTowr AND o.magazyn = m.Magazyn AND o.tymczasowa = 0
                                    AND (p.datawplywu >= v_day + INTERVAL 1 DAY OR p.GUIDNg = p_guid)), 0) AS na_dzien
                  FROM (SELECT e.IdnTowr, e.zmagazynu AS Magazyn, -_oppo_ilosc_ruchu(h.rodzaj, e.ilosc) AS q FROM @AUTH@.oppo_e e
                       JOIN @AUTH@.opng_e h ON h.GUID = e.IdnOper_e
                         WHERE e.IdnOper_e = p_guid AND e.zmagazynu > 0 AND e.usluga = 0 AND e.IdnTowr <> ''
                           AND e.tymczasowa = 0
                        UNION ALL
                        SELECT e.IdnTowr, e.domagazynu, _oppo_ilosc_ruchu(h.rodzaj, e.ilosc) FROM @AUTH@.oppo_e e
                       JOIN @AUTH@.opng_e h ON h.GUID = e.IdnOper_e
                         WHERE e.IdnOper_e = p_guid AND e.domagazynu > 0 AND e.usluga = 0 AND e.IdnTowr <> ''
                           AND e.tymczasowa = 0) m
                 GROUP BY m.IdnTowr, m.Magazyn) d
         WHERE d.q < 0 AND d.na_dzien + d.q < 0
         ORDER BY d.IdnTowr, d.Magazyn;
    END IF;
  ELSEIF p_action = 'OP.delta.Check.SELECT.Braki' THEN
    SELECT IFNULL(t.symbol, '') AS Symbol, IFNULL(t.nazwa, '') AS Nazwa,
           IFNULL(m.Opis, CAST(b.Magazyn AS CHAR)) AS MagazynStr, b.Magazyn, b.iloscPre, b.Ilosc, b.ilosc_delta,
           b.Blokuj, b.IdnTowr
      FROM @AUTH@._ng_e_braki b
      LEFT JOIN @AUTH@.TowrNg t ON t.GUID = b.IdnTowr
      LEFT JOIN @AUTH@.Magazyny m ON m.IdnMagazynu = b.Magazyn
     WHERE b.session_idn = v_session
     ORDER BY b.idn;
  ELSEIF p_action = 'OP.Check.`oppo_e`.Probuj.naprawic' THEN
    CALL _ng_e_own(p_guid, '');
    OPEN c;
    shortages: LOOP
      FETCH c INTO v_doc, v_towr, v_mag, v_short;
      IF v_done THEN
        LEAVE shortages;
      END IF;
      IF v_doc = p_guid THEN
        positions: WHILE v_short > 0 DO
          SET v_pos = NULL;
          SELECT GUID, ABS(ilosc) INTO v_pos, v_q FROM @AUTH@.oppo_e
           WHERE IdnOper_e = p_guid AND IdnTowr = v_towr AND zmagazynu = v_mag AND ilosc <> 0
           ORDER BY lp DESC LIMIT 1;
          IF v_pos IS NULL THEN
            LEAVE positions;
          END IF;
          SET v_cut = LEAST(v_q, v_short);
          UPDATE @AUTH@.oppo_e SET ilosc = SIGN(ilosc) * (ABS(ilosc) - v_cut) WHERE GUID = v_pos;
          SET v_short = v_short - v_cut;
        END WHILE;
      END IF;
      SET v_done = 0;
    END LOOP;
    CLOSE c;
    DELETE FROM @AUTH@._ng_e_braki WHERE session_idn = v_session;
    CALL _po_e_recalc(p_guid, '');
    CALL _ng_e_totals(p_guid, 0);
  ELSEIF p_action = 'OP.delta.Check.SELECT.Braki.Na.Dzien' THEN
    -- The session's own length limit of GROUP_CONCAT does not cut the text.
    SET v_concat_len = @@session.group_concat_max_len;
    SET SESSION group_concat_max_len = 1048576;
    SELECT IF(COUNT(*) = 0, '',
              CONCAT('Istnieją już późniejsze dokumenty zawierające te towary. \r\n',
                     'Stworzenie dokumentu z taką datą spowoduje powstanie przejściowego niedoboru! \r\n\r\n',
                     GROUP_CONCAT(CONCAT('Towar: ''', IFNULL(t.symbol, b.IdnTowr), ''', Magazyn: ',
                                         IFNULL(m.Opis, CAST(b.Magazyn AS CHAR)), ', Ilość dostępna: ''',
                                         CAST(b.na_dzien AS DECIMAL(19,2)), ''', Ilość: ''', CAST(-b.Ilosc AS DECIMAL(19,2)),
                                         ''', Braki: ''', CAST(b.na_dzien + b.Ilosc AS DECIMAL(19,2)), ''' ')
                                  ORDER BY b.idn SEPARATOR '\r\n'))) AS ErrMsg
      FROM @AUTH@._ng_e_braki_dzien b
      LEFT JOIN @AUTH@.TowrNg t ON t.GUID = b.IdnTowr
      LEFT JOIN @AUTH@.Magazyny m ON m.IdnMagazynu = b.Magazyn
     WHERE b.session_idn = v_session;
    SET SESSION group_concat_max_len = v_concat_len;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oper_Delta_Tools: nieznana akcja.';
  END IF;
END
