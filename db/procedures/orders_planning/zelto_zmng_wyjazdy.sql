CREATE OR REPLACE PROCEDURE zelto_zmng_wyjazdy(IN p_action VARCHAR(80), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
                                               IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The delivery planning of the session's person, by districts (area
  -- nodes "REW" of a user group the person belongs to, _zmng_widoczne),
  -- on temporary tables of the connection:
  --   'planowanie.zamowien.init': the plan for the day p3 ('yyyy-mm-dd'),
  --     customers' history of p4 '0' eight weeks or '1' two weeks back; the
  --     tables made anew; t_plan_wyjazdy_rewiry gets the districts (p6 '1':
  --     also those without customers), none marked, each due on the day,
  --     IleRows the orders due that day on it;
  --   'planowanie.zamowien.rewiry.after.apply': t_plan_wyjazdy_kontrah
  --     gets the customers of the marked districts, each due on its
  --     district's date, marked; iloscZam their customer orders in the
  --     history, GUID_zmng the latest of them; kolor "red" for a customer
  --     that has an order due that day already;
  --   'planowanie.zamowien.kontrah.after.apply': t_plan_wyjazdy_zmng_zmpo
  --     gets the proposal of every marked customer: the lines of the
  --     current version of its latest order, marked;
  --   '2.0.planowanie.zamowien.Build.ZM' (_zm_plan_build): the orders built
  --     of the marked lines, one per customer and date, in one transaction;
  --     rows Inf_Msg, Inf_Err;
  --   'planowanie.wyjazdow.*' (_zm_trip_plan): the trip planning of one
  --     district and day;
  --   'planowanie.zamowien.maruderzy.*' (_zm_plan_unserved): the unserved
  --     (p3 '') or overdue (p3 '1') customers in t_zelto_kontrah_info, their
  --     planned next sale dates stored, the table dropped;
  --   'SELECT_ZMPO_DAY': the lines of the customer orders due on the day p3
  --     (p6 '<>': only those not realised yet), of the orders the person sees.
  -- The person argument (p5) is not trusted: the session's person plans.
  -- Whatever the tables were changed to, the build reads only what the
  -- person may see and order; the steps before it never write a document.
body: BEGIN
  DECLARE v_date DATE DEFAULT NULL;
  DECLARE v_back INT;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action IN ('planowanie.zamowien.init', 'SELECT_ZMPO_DAY') THEN
    IF IFNULL(p3, '') REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
      SET v_date = STR_TO_DATE(p3, '%Y-%m-%d');
    END IF;
    IF v_date IS NULL OR v_date < '1900-01-01' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy termin planowania.';
    END IF;
  END IF;

  IF p_action = 'planowanie.zamowien.init' THEN
    IF IFNULL(p4, '') NOT IN ('0', '1') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany zakres klientów planowania.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_plan_wyjazdy_param, t_plan_wyjazdy_rewiry, t_plan_wyjazdy_kontrah,
                                   t_plan_wyjazdy_zmng_zmpo;
    CREATE TEMPORARY TABLE t_plan_wyjazdy_param (Dzien DATE NOT NULL, Zakres INT NOT NULL)
      ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_plan_wyjazdy_param VALUES (v_date, CAST(p4 AS SIGNED));
    CREATE TEMPORARY TABLE t_plan_wyjazdy_rewiry (
      ID VARCHAR(38) NOT NULL PRIMARY KEY, GUID VARCHAR(38) NOT NULL, Nazwa VARCHAR(200) NOT NULL DEFAULT '',
      checked INT NOT NULL DEFAULT 0, TerminRealizacji DATE NULL, IleRows INT NOT NULL DEFAULT 0
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CREATE TEMPORARY TABLE t_plan_wyjazdy_kontrah (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY, GUID_rewir VARCHAR(38) NOT NULL DEFAULT '',
      GUID_zmng VARCHAR(38) NOT NULL DEFAULT '', Checked INT NOT NULL DEFAULT 0, Nazwa VARCHAR(200) NOT NULL DEFAULT '',
      Symbol VARCHAR(150) NOT NULL DEFAULT '', Nast_Week INT NOT NULL DEFAULT 0,
      Oddzial_Nazwa VARCHAR(150) NOT NULL DEFAULT '', TerminRealizacji DATE NULL, iloscZam INT NOT NULL DEFAULT 0,
      AdresDostawy VARCHAR(255) NOT NULL DEFAULT '', numer_na_trasie INT NOT NULL DEFAULT 0,
      kolor VARCHAR(50) NOT NULL DEFAULT '', ugrpguid VARCHAR(38) NOT NULL DEFAULT ''
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CREATE TEMPORARY TABLE t_plan_wyjazdy_zmng_zmpo (
      GUID_zmpo VARCHAR(38) NOT NULL PRIMARY KEY, GUID_rewir VARCHAR(38) NOT NULL DEFAULT '',
      WyjazdGUID VARCHAR(38) NOT NULL DEFAULT '', GUID_zmng VARCHAR(38) NOT NULL DEFAULT '',
      KontrGUID VARCHAR(38) NOT NULL DEFAULT '', IdnTowr VARCHAR(38) NOT NULL DEFAULT '',
      towrsymb VARCHAR(150) NOT NULL DEFAULT '', towrnazwa VARCHAR(200) NOT NULL DEFAULT '',
      ilosc DOUBLE NOT NULL DEFAULT 0, towrwaga DOUBLE NOT NULL DEFAULT 0, towrwagasuma DOUBLE NOT NULL DEFAULT 0,
      Uwagi TEXT NULL, checked INT NOT NULL DEFAULT 0, TerminRealizacji DATE NULL, ost_sprzedaz DATE NULL,
      KEY (KontrGUID)
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_plan_wyjazdy_rewiry (ID, GUID, Nazwa, checked, TerminRealizacji, IleRows)
      SELECT r.GUID, r.GUID, LEFT(CONCAT(r.Symbol, ' - ', r.Nazwa), 200), 0, v_date,
             (SELECT COUNT(*) FROM @AUTH@.erp_area_nodes l
                JOIN @AUTH@.zmng z ON z.kontrGUID = l.KontrGUID AND z.rodzaj = 27 AND z.terminrealizacji = v_date
                                  AND z.status <> 4
               WHERE l.ParentGUID = r.GUID AND l.Type = 'LOC' AND l.deleted = 0 AND l.KontrGUID <> ''
                 AND _zmng_widoczne(z.ugrpGUID))
        FROM @AUTH@.erp_area_nodes r
       WHERE r.Type = 'REW' AND r.deleted = 0 AND _zmng_widoczne(r.ugrpGUID)
         AND (p6 = '1' OR EXISTS (SELECT 1 FROM @AUTH@.erp_area_nodes l WHERE l.ParentGUID = r.GUID
                                     AND l.Type = 'LOC' AND l.deleted = 0 AND l.KontrGUID <> ''));
    LEAVE body;
  END IF;

  IF p_action = 'planowanie.zamowien.rewiry.after.apply' THEN
    CALL _zm_plan_customers();
    LEAVE body;
  END IF;

  IF p_action = 'planowanie.zamowien.kontrah.after.apply' THEN
    CALL _zm_plan_proposal();
    LEAVE body;
  END IF;

  IF p_action = '2.0.planowanie.zamowien.Build.ZM' THEN
    CALL _zm_plan_build();
    LEAVE body;
  END IF;

  IF p_action IN ('planowanie.zamowien.maruderzy.createtemp', 'planowanie.zamowien.maruderzy.after.apply',
                  'planowanie.zamowien.maruderzy.clear') THEN
    CALL _zm_plan_unserved(p_action, p3);
    LEAVE body;
  END IF;

  IF p_action LIKE 'planowanie.wyjazdow.%' THEN
    CALL _zm_trip_plan(p_action, p2, p3);
    LEAVE body;
  END IF;

  IF p_action = 'SELECT_ZMPO_DAY' THEN
    SELECT p.GUID AS GUID_zmpo, z.GUID AS GUID_zmng, z.nrzamw, z.kontrGUID AS KontrGUID, k.symbol AS kontrsymbol,
           k.nazwa AS kontrnazwa, p.idntowr AS IdnTowr, p.towrsymb, p.towrnazwa, p.ilosc, p.zrealizowano,
           z.terminrealizacji AS TerminRealizacji, z.wyjazdGUID AS WyjazdGUID,
           IFNULL((SELECT l.ParentGUID FROM @AUTH@.erp_area_nodes l WHERE l.KontrGUID = z.kontrGUID AND l.Type = 'LOC'
                    AND l.deleted = 0 ORDER BY l.GUID LIMIT 1), '') AS GUID_rewir
      FROM @AUTH@.zmng z
      JOIN @AUTH@.zmpo p ON p.idnng = z.GUID AND p.wersja = z.wersja
      LEFT JOIN @AUTH@.kontrah k ON k.GUID = z.kontrGUID
     WHERE z.rodzaj = 27 AND z.terminrealizacji = v_date AND z.status <> 4 AND _zmng_widoczne(z.ugrpGUID)
       AND (IFNULL(p6, '') <> '<>' OR p.zrealizowano < p.ilosc)
     ORDER BY k.symbol, z.nrzamw, p.lp, p.idn;
    LEAVE body;
  END IF;

  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_zmng_wyjazdy: nieznana akcja.';
END
