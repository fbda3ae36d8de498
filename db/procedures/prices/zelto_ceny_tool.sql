CREATE OR REPLACE PROCEDURE zelto_ceny_tool(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                            IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255),
                                            IN p6 VARCHAR(255), IN p7 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The server's price road of one document position, the same rules as the
  -- client's (goods/prices/PositionPrices.h), in DECIMAL arithmetic:
  --   'CALC_CENA_RABAT_SET_NG' (counterparty GUID, kind 0..111, sale pricing
  --     0/1, hierarchical discounts 0/1, price date 'yyyy-mm-dd'): the
  --     document of the connection's next calculation;
  --   'CALC_CENA_RABAT_SET_PO' (goods GUID, price class, 0, counterparty
  --     discount percent, currency id, ''): its position;
  --   'CALC_CENA_RABAT_CALC_ALL' (keep discount 0/1, '', '0' for a goods
  --     receipt else '1'): the candidate rows in order of preference:
  --     AskExist (1: the row needs the user's consent, AskMsg the question),
  --     CenaWal (the price in its own currency), Cena (in the document's
  --     currency), Rabat, CenaObl (Cena after Rabat, to the grosz),
  --     czy_ceny_brt (0: net), KlasaCenowa, RabatType (1 matrix, 2 price
  --     list, 3 discount class, 4 evidence price, 5 purchase price, 8
  --     special price: the position keeps its price class),
  --     Towar_nie_realizuje_zamow (0). No row when no price is found. With
  --     p4 'TABLE' the rows stay in the session's t_zelto_ceny_wynik (lp
  --     the order) for a calling procedure instead of being answered.
  -- The context lives in the connection's variables @zelto_ceny_*: nothing
  -- is written, so open or XA transactions around a call are left alone. A
  -- price that needs a rate the database lacks is refused (SQLSTATE 45000,
  -- the currency and the day named); nothing is priced at 0.
BEGIN
  DECLARE v_kontr, v_towar, v_agent VARCHAR(38) DEFAULT '';
  DECLARE v_rodzaj, v_klasa, v_waluta, v_tabela, v_klasa_kontr, v_klasa_tow, v_prom, v_najwyzsza INT DEFAULT 0;
  DECLARE v_sprzedaz, v_hier, v_waznosc_mat INT DEFAULT 0;
  DECLARE v_data DATE;
  DECLARE v_wezel VARCHAR(150) DEFAULT '';
  DECLARE v_rabat, v_rabat_agenta, v_kurs_dok, v_kurs, v_cena, v_cena_wal, v_ile, v_tr_procent DECIMAL(19,4);
  DECLARE v_prec_wal, v_prec_pln, v_prec_obca INT DEFAULT 2;
  DECLARE v_found, v_lp, v_done, v_rt, v_final INT DEFAULT 0;
  DECLARE v_m_cena, v_m_procent DECIMAL(19,4);
  DECLARE v_m_waluta, v_m_klasa INT;
  DECLARE v_m_warunek VARCHAR(250);
  DECLARE v_o_waluta INT;
  DECLARE v_o_warunek VARCHAR(250);
  DECLARE v_pl_waluta, v_pl_klasa INT;
  DECLARE v_pl_cena DECIMAL(19,4);
  DECLARE v_tr_cennik INT;
  DECLARE c_matrab CURSOR FOR
    SELECT CAST(IF(((v_data BETWEEN c.waznoscod AND c.waznoscdo) AND v_prom), c.Cena_promocyjna, c.cena) AS DECIMAL(19,4)),
           CAST(m.procent AS DECIMAL(19,4)), c.waluta, c.klasa, m.warunek
      FROM matrab m, cennik c
     WHERE ((v_wezel LIKE CONCAT(REPLACE(REPLACE(REPLACE(m.towar, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%')
             AND m.towar <> '')
            OR (m.GuidT = v_towar)
            OR (m.klasarabattowar = v_klasa_tow AND m.klasarabattowar <> 0))
       AND (m.GuidK = v_kontr OR m.GuidK = v_agent)
       AND c.czyzakup = 0 AND m.cennik = c.klasa AND c.idntowr = v_towar
       AND (NOT v_waznosc_mat OR m.waznosc >= v_data)
     ORDER BY m.priorytet DESC,
              (1 - m.procent / 100) * IF(((v_data BETWEEN c.waznoscod AND c.waznoscdo) AND v_prom), c.Cena_promocyjna, c.cena),
              m.idn, c.waluta;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  IF p_action = 'CALC_CENA_RABAT_SET_NG' THEN
    IF CAST(p2 AS INT) NOT BETWEEN 0 AND 111 OR p3 NOT IN ('0', '1') OR p4 NOT IN ('0', '1')
       OR CAST(p5 AS DATE) IS NULL OR CHAR_LENGTH(p1) > 38 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_ceny_tool: nieprawidłowy nagłówek dokumentu.';
    END IF;
    SET @zelto_ceny_kontr = p1, @zelto_ceny_rodzaj = CAST(p2 AS INT), @zelto_ceny_sprzedaz = CAST(p3 AS INT),
        @zelto_ceny_hier = CAST(p4 AS INT), @zelto_ceny_data = CAST(p5 AS DATE);
  ELSEIF p_action = 'CALC_CENA_RABAT_SET_PO' THEN
    IF CHAR_LENGTH(p1) > 38 OR CAST(p4 AS DECIMAL(19,6)) IS NULL OR TRIM(p4) = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_ceny_tool: nieprawidłowa pozycja dokumentu.';
    END IF;
    SET @zelto_ceny_towar = p1, @zelto_ceny_klasa = CAST(p2 AS INT), @zelto_ceny_rabat = CAST(p4 AS DECIMAL(19,4)),
        @zelto_ceny_waluta = GREATEST(CAST(p5 AS INT), 0);
  ELSEIF p_action = 'CALC_CENA_RABAT_CALC_ALL' THEN
    IF @zelto_ceny_data IS NULL OR @zelto_ceny_towar IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_ceny_tool: najpierw nagłówek i pozycja dokumentu.';
    END IF;
    SET v_kontr = @zelto_ceny_kontr, v_rodzaj = @zelto_ceny_rodzaj, v_sprzedaz = @zelto_ceny_sprzedaz,
        v_hier = @zelto_ceny_hier, v_data = @zelto_ceny_data, v_towar = @zelto_ceny_towar,
        v_klasa = @zelto_ceny_klasa, v_rabat = @zelto_ceny_rabat, v_waluta = @zelto_ceny_waluta;

    SET v_prom = _ceny_reg('Ceny_promocyjne_aktywne', '', 'B', 0);
    SET v_najwyzsza = _ceny_reg('Pobieraj_cene_z_najwyzszej_klasy_cen', 'OPNGINFOPATH', 'B', 0);
    SET v_prec_wal = LEAST(GREATEST(_ceny_reg('CenyPrecisionWalutowe', 'OPNGINFOPATH', 'I', 2), 0), 4);
    SET v_prec_obca = LEAST(GREATEST(_ceny_reg('CenyPrecisionWalutowe', 'OPNGINFOPATH', 'I', 4), 0), 4);
    SET v_prec_pln = LEAST(GREATEST(_ceny_reg('CenyPrecisionPLN', 'OPNGINFOPATH', 'I', 2), 0), 4);
    SET v_waznosc_mat = _ceny_reg('Rabaty hierarchiczne uzywaj daty waznosci', 'Rabaty', 'B', 0);

    SELECT IFNULL(MAX(treenode), ''), IFNULL(MAX(klasarabatowa), 0) INTO v_wezel, v_klasa_tow
      FROM TowrNg WHERE GUID = v_towar;
    SELECT IFNULL(MAX(klasarabatowa), 0), IFNULL(MAX(akwizytorGUID), ''), IFNULL(MAX(idn_tab_kurs), 0)
      INTO v_klasa_kontr, v_agent, v_tabela FROM kontrah WHERE GUID = v_kontr;
    IF v_agent = '' THEN
      SET v_agent = '_Brak_GUID_akwizytora_';
    END IF;

    -- The rate that turns a base-currency price into the document's currency.
    SET v_kurs_dok = 1;
    IF v_waluta >= 1 THEN
      SET v_kurs_dok = _ceny_kurs_przed(v_waluta, v_tabela, v_data);
    END IF;

    DROP TEMPORARY TABLE IF EXISTS t_zelto_ceny_wynik;
    CREATE TEMPORARY TABLE t_zelto_ceny_wynik (
      lp INT NOT NULL PRIMARY KEY, AskExist INT NOT NULL, AskMsg VARCHAR(600) NOT NULL,
      CenaWal DECIMAL(19,4) NOT NULL, Cena DECIMAL(19,4) NOT NULL, Rabat DECIMAL(19,4) NOT NULL,
      CenaObl DECIMAL(19,4) NOT NULL, czy_ceny_brt INT NOT NULL, KlasaCenowa INT NOT NULL, RabatType INT NOT NULL,
      Towar_nie_realizuje_zamow INT NOT NULL) ENGINE=MEMORY;

    IF v_sprzedaz = 0 AND ((v_rodzaj IN (13, 15) AND _ceny_reg('PrzypisywacCenyEwidDoPW', '', 'B', 0))
                           OR (v_rodzaj IN (11, 14) AND _ceny_reg('PrzypisywacCenyEwidDoRW', '', 'B', 0))
                           OR (v_rodzaj IN (39, 67, 68) AND _ceny_reg('PrzypisywacCenyEwidDoINWENT', '', 'B', 0))) THEN
      -- The evidence price of internal receipts and issues and stock-taking.
      SELECT CAST(cenaewid AS DECIMAL(19,4)) INTO v_cena FROM TowrNg WHERE GUID = v_towar;
      INSERT INTO t_zelto_ceny_wynik VALUES (1, 0, '', IFNULL(v_cena, 0), IFNULL(v_cena, 0), 0, IFNULL(v_cena, 0),
                                             0, 0, 4, 0);
    ELSE
      -- The special price of the counterparty (on the sale road only with
      -- hierarchical discounts), in the document's currency at the current
      -- cross rate; a condition is asked about on the sale road.
      IF v_towar <> '' AND (v_sprzedaz = 0 OR v_hier = 1) THEN
        SET v_done = 0, v_cena_wal = NULL;
        SELECT CAST(O.cena AS DECIMAL(19,4)), CAST(O.cenazaile AS DECIMAL(19,4)), CAST(O.rabat AS DECIMAL(19,4)),
               GREATEST(O.waluta, 0), O.warunek
          INTO v_cena_wal, v_ile, v_m_procent, v_o_waluta, v_o_warunek
          FROM oferty O
         WHERE O.idntowr = v_towar AND O.kontrGUID = v_kontr AND O.dataoferty <= NOW() AND O.status = 0 AND O.cena <> 0
         ORDER BY O.dataoferty DESC, O.idn DESC LIMIT 1;
        IF v_cena_wal IS NOT NULL THEN
          SET v_kurs = IF(v_o_waluta = v_waluta, 1,
                          (SELECT CAST(ku.kurs AS DECIMAL(19,4)) FROM kursy_calc ku
                            WHERE ku.idnwaluty1 = v_o_waluta AND ku.idnwaluty2 = v_waluta AND ku.Idn_tab_kurs = v_tabela));
          IF v_kurs IS NULL OR v_kurs <= 0 THEN
            CALL _ceny_brak_kursu(IF(v_o_waluta = 0, v_waluta, v_o_waluta), v_data);
          END IF;
          SET v_cena = ROUND(ROUND(CAST(v_cena_wal * v_kurs AS DECIMAL(38,20)) / IF(v_ile = 0, 1, v_ile), 8), v_prec_obca);
          SET v_lp = v_lp + 1;
          INSERT INTO t_zelto_ceny_wynik VALUES (v_lp, v_sprzedaz = 1 AND v_o_warunek <> '',
            IF(v_sprzedaz = 1 AND v_o_warunek <> '',
               CONCAT('Warunek zastosowania ceny specjalnej:\n"', v_o_warunek, '"\nCzy przepisać następującą cenę:\nCena: ',
                      _ceny_liczba(v_cena), ' ?'), ''),
            v_cena_wal, v_cena, v_m_procent, ROUND(v_cena * (100 - v_m_procent) / 100, 2), 0, v_klasa, 8, 0);
          -- Rows after one that needs no consent are never reached.
          SET v_final = NOT (v_sprzedaz = 1 AND v_o_warunek <> '');
        END IF;
      END IF;

      IF v_final = 0 AND v_sprzedaz = 1 THEN
        -- The sales agent's discount raises the counterparty's.
        SET v_rabat_agenta = (SELECT CAST(rabat AS DECIMAL(19,4)) FROM kontrah WHERE GUID = v_agent);
        IF v_rabat_agenta IS NOT NULL AND v_rabat < v_rabat_agenta THEN
          SET v_rabat = v_rabat_agenta;
        END IF;

        -- The discount matrix: every row in order, each with its list price
        -- converted into the base currency, then into the document's.
        IF v_hier = 1 THEN
          SET v_done = 0;
          OPEN c_matrab;
          matrix: LOOP
            FETCH c_matrab INTO v_m_cena, v_m_procent, v_m_waluta, v_m_klasa, v_m_warunek;
            IF v_done THEN
              LEAVE matrix;
            END IF;
            SET v_kurs = _ceny_kurs_przed(v_m_waluta, v_tabela, v_data);
            IF v_kurs IS NULL THEN
              CALL _ceny_brak_kursu(v_m_waluta, v_data);
            END IF;
            SET v_cena = IF(v_kurs <> 1, ROUND(v_m_cena * v_kurs, v_prec_wal), ROUND(v_m_cena, v_prec_pln));
            IF v_waluta >= 1 THEN
              IF v_kurs_dok IS NULL THEN
                CALL _ceny_brak_kursu(v_waluta, v_data);
              END IF;
              IF v_kurs_dok <> 1 THEN
                SET v_cena = ROUND(ROUND(CAST(v_cena AS DECIMAL(38,20)) / v_kurs_dok, 8), v_prec_obca);
              END IF;
            END IF;
            SET v_lp = v_lp + 1;
            INSERT INTO t_zelto_ceny_wynik VALUES (v_lp, v_m_warunek <> '',
              IF(v_m_warunek <> '',
                 CONCAT('Warunek udzielenia rabatu:\n"', v_m_warunek, '"\nCzy przepisać następujące wartości:\nRabat: ',
                        _ceny_liczba(v_m_procent), '%\nCena: ', _ceny_liczba(v_m_cena), ' ?'), ''),
              v_m_cena, v_cena, v_m_procent, ROUND(v_cena * (100 - v_m_procent) / 100, 2), 0, v_m_klasa, 1, 0);
            IF v_m_warunek = '' THEN
              SET v_final = 1;
              LEAVE matrix;
            END IF;
          END LOOP;
          CLOSE c_matrab;
        END IF;

        -- The price list in the counterparty's price class (or the lowest
        -- class), then the discount-class table.
        SET v_found = 0, v_rt = 2, v_pl_cena = NULL;
        IF v_final = 0 THEN
        SELECT waluta, klasa, CAST(IF(((v_data BETWEEN waznoscod AND waznoscdo) AND v_prom), Cena_promocyjna, cena) AS DECIMAL(19,4))
          INTO v_pl_waluta, v_pl_klasa, v_pl_cena
          FROM cennik WHERE czyzakup = 0 AND idntowr = v_towar AND (klasa = v_klasa OR v_najwyzsza)
         ORDER BY klasa <> v_klasa, klasa, waluta LIMIT 1;
        IF v_pl_cena IS NOT NULL THEN
          SET v_found = 1, v_klasa = v_pl_klasa, v_cena_wal = v_pl_cena;
          SET v_kurs = _ceny_kurs_przed(v_pl_waluta, v_tabela, v_data);
          IF v_kurs IS NULL THEN
            CALL _ceny_brak_kursu(v_pl_waluta, v_data);
          END IF;
          SET v_cena = IF(v_kurs <> 1, ROUND(v_pl_cena * v_kurs, v_prec_wal), ROUND(v_pl_cena, v_prec_pln));
          IF v_waluta >= 1 THEN
            IF v_kurs_dok IS NULL THEN
              CALL _ceny_brak_kursu(v_waluta, v_data);
            END IF;
            IF v_kurs_dok <> 1 THEN
              SET v_cena = ROUND(ROUND(CAST(v_cena AS DECIMAL(38,20)) / v_kurs_dok, 8), v_prec_obca);
            END IF;
          END IF;
        END IF;
        IF v_klasa_kontr <> 0 AND EXISTS (SELECT 1 FROM TowrNg WHERE GUID = v_towar) THEN
          SET v_tr_cennik = NULL;
          SELECT cennik, CAST(procent AS DECIMAL(19,4)) INTO v_tr_cennik, v_tr_procent FROM tabrabat
           WHERE klasarabatkontrah = v_klasa_kontr AND klasarabattowar = v_klasa_tow
             AND (waznosc IS NULL OR waznosc >= DATE(v_data)) LIMIT 1;
          IF v_tr_cennik IS NOT NULL THEN
            SET v_klasa = v_tr_cennik, v_rabat = v_tr_procent, v_rt = 3, v_pl_cena = NULL;
            SELECT waluta, klasa, CAST(IF(((v_data BETWEEN waznoscod AND waznoscdo) AND v_prom), Cena_promocyjna, cena) AS DECIMAL(19,4))
              INTO v_pl_waluta, v_pl_klasa, v_pl_cena
              FROM cennik WHERE czyzakup = 0 AND idntowr = v_towar AND (klasa = v_klasa OR v_najwyzsza)
             ORDER BY klasa <> v_klasa, klasa, waluta LIMIT 1;
            IF v_pl_cena IS NOT NULL THEN
              SET v_klasa = v_pl_klasa, v_cena_wal = v_pl_cena;
              SET v_kurs = _ceny_kurs_przed(v_pl_waluta, v_tabela, v_data);
              IF v_kurs IS NULL THEN
                CALL _ceny_brak_kursu(v_pl_waluta, v_data);
              END IF;
              SET v_cena = ROUND(v_pl_cena * v_kurs, 2);
              IF v_waluta >= 1 THEN
                IF v_kurs_dok IS NULL THEN
                  CALL _ceny_brak_kursu(v_waluta, v_data);
                END IF;
                IF v_kurs_dok <> 1 THEN
                  SET v_cena = ROUND(ROUND(CAST(v_cena AS DECIMAL(38,20)) / v_kurs_dok, 8), v_prec_obca);
                END IF;
              END IF;
            END IF;
          END IF;
        END IF;
        END IF;
        IF v_found THEN
          SET v_lp = v_lp + 1;
          INSERT INTO t_zelto_ceny_wynik VALUES (v_lp, 0, '', v_cena_wal, v_cena, v_rabat,
            ROUND(v_cena * (100 - v_rabat) / 100, 2), 0, v_klasa, v_rt, 0);
        END IF;
      ELSEIF v_final = 0 THEN
        -- The purchase price in the document's currency.
        SET v_pl_cena = NULL;
        SELECT CAST(cena AS DECIMAL(19,4)), CAST(rabat AS DECIMAL(19,4)) INTO v_pl_cena, v_tr_procent
          FROM cennik WHERE idntowr = v_towar AND waluta = v_waluta AND czyzakup = 1 ORDER BY klasa LIMIT 1;
        IF v_pl_cena IS NOT NULL THEN
          SET v_lp = v_lp + 1;
          INSERT INTO t_zelto_ceny_wynik VALUES (v_lp, 0, '', v_pl_cena, v_pl_cena, v_tr_procent,
            ROUND(v_pl_cena * (100 - v_tr_procent) / 100, 2), 0, 0, 5, 0);
        END IF;
      END IF;
    END IF;

    IF p4 = 'TABLE' THEN
      UPDATE t_zelto_ceny_wynik SET KlasaCenowa = 0 WHERE p3 = '0';
    ELSE
      SELECT AskExist, AskMsg, CenaWal, Cena, Rabat, CenaObl, czy_ceny_brt,
             IF(p3 = '0', 0, KlasaCenowa) AS KlasaCenowa, RabatType, Towar_nie_realizuje_zamow
        FROM t_zelto_ceny_wynik ORDER BY lp;
      DROP TEMPORARY TABLE IF EXISTS t_zelto_ceny_wynik;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_ceny_tool: nieznana operacja.';
  END IF;
END
