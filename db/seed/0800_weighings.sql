-- The weighing desk's windows (trips, weighings, their archive) show to
-- users given this right; a firm without a road scale keeps them hidden.
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, rodzaj, opis, ValueList) VALUES
  ('Wazenie_widoczne_w_systemie', 0, 'Ważenie i wyjazdy - widoczne w systemie',
   'Niewidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne\r\nWidoczne');

-- A weighing's last change is the server's real time of it: the closed
-- weighings' view ("since 18:00 of the day before") cannot be dated back
-- by a session's clock or a written value.
CALL _sys_change_time('wazenia_po', 'Last_At', NULL);
